/*
 * Picks the two schemes of a combined melting from two tables that list the same pairable schemes
 * in the same rows, and stores the pair in the task state. m_entries maps each row to its index in
 * the scheme page's offeredSchemes; the first table starts from autoSelected and the second from
 * comboSelected. A choice is a checked hidden mark plus a selected description. choose and filter
 * limit the other table to allowed partners, and Save reads the selections, writes the marks back,
 * checks the pair with isAllowedPair and only then hands it to the settings page.
 */
#include "input/CCheckComboSPG.h"
#include "ui_CCheckComboSPG.h"

#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "input/InputPagesLink.h"

#include <QHeaderView>
#include <QMessageBox>

namespace {

// The mark and name columns are hidden; the name column holds the scheme code that isPairable and
// dcPartner compare.
enum Column { MarkColumn = 0, DescriptionColumn = 1, NameColumn = 2 };

const QString kDirectCurrent = QStringLiteral("Постоянный ток");

// The schemes that can melt together with another of the same type.
bool isPairable(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("cF_F10"),  QStringLiteral("cF_F20"),  QStringLiteral("cF_F11"), QStringLiteral("cF_F22"),
        QStringLiteral("cF_2F10"), QStringLiteral("cF_2F20"), QStringLiteral("cF_2F11"), QStringLiteral("cF_2F22"),
        QStringLiteral("c2FKz"),   QStringLiteral("cF_ZY"),   QStringLiteral("cF_ZD")};
    return names.contains(name);
}

// A DC scheme melts together with the same scheme over the double circuit.
QString dcPartner(const QString &name)
{
    // Symmetric: cF_F10 gives cF_2F10 and cF_2F10 gives cF_F10; any other name, c2FKz among them,
    // gives an empty string.
    static const QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("cF_F10"), QStringLiteral("cF_2F10")},
        {QStringLiteral("cF_F20"), QStringLiteral("cF_2F20")},
        {QStringLiteral("cF_F11"), QStringLiteral("cF_2F11")},
        {QStringLiteral("cF_F22"), QStringLiteral("cF_2F22")},
    };
    for (const auto &pair : pairs) {
        if (pair.first == name)
            return pair.second;
        if (pair.second == name)
            return pair.first;
    }
    return QString();
}

QString typeText()
{
    return g_inputPagesLink->schemePage->comboText(QStringLiteral("typeschemeComboBox"));
}

bool isMarked(const QTableWidget *table, int row)
{
    return table->item(row, MarkColumn)->checkState() == Qt::Checked;
}

// Returns the first row whose description is selected, or -1; Save uses the selection, not the
// hidden mark.
int selectedRow(const QTableWidget *table)
{
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, DescriptionColumn)->isSelected())
            return row;
    return -1;
}

void setMarked(QTableWidget *table, int row, bool marked)
{
    table->item(row, MarkColumn)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
}

} // namespace

CCheckComboSPG::CCheckComboSPG(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CCheckComboSPG)
{
    ui->setupUi(this);
    m_logger = new CLogger(QStringLiteral("Vintaro.CheckComboSPG"));
    for (QTableWidget *table : {ui->ComboSchem1, ui->ComboSchem2}) {
        table->hideColumn(MarkColumn);
        table->hideColumn(NameColumn);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // Long descriptions wrap instead of ending in "...".
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CCheckComboSPG::~CCheckComboSPG()
{
    delete m_logger;
    delete ui;
}

void CCheckComboSPG::showEvent(QShowEvent *event)
{
    if (g_mainWindowLink->config->logEnabled)
        m_logger->debug(QStringLiteral("Инициализация компонентов"));
    fillTables();
    QWidget::showEvent(event);
}

void CCheckComboSPG::fillTables()
{
    ui->ComboSchem1->setRowCount(0);
    ui->ComboSchem2->setRowCount(0);
    m_entries.clear();

    // The entries before are the automatic choice and combined melting themselves.
    const QList<SchemeRec> &offered = g_inputPagesLink->schemePage->offeredSchemes;
    const int first = typeText() == kDirectCurrent ? CschemeSlipTabPage::firstDirectCurrentScheme : 1;
    for (int i = first; i < offered.size(); ++i) {
        const SchemeRec &scheme = offered[i];
        if (!isPairable(scheme.name))
            continue;
        // The row is taken before the append, so it equals the entry's position in m_entries, and
        // it is the same in both tables.
        const int row = m_entries.size();
        m_entries.append(i);
        for (QTableWidget *table : {ui->ComboSchem1, ui->ComboSchem2}) {
            table->insertRow(row);
            auto *mark = new QTableWidgetItem;
            const int selected = table == ui->ComboSchem1 ? scheme.autoSelected : scheme.comboSelected;
            mark->setCheckState(selected == 1 ? Qt::Checked : Qt::Unchecked);
            table->setItem(row, MarkColumn, mark);
            table->setItem(row, DescriptionColumn, new QTableWidgetItem(scheme.description));
            table->setItem(row, NameColumn, new QTableWidgetItem(scheme.name));
        }
    }
    // Marks loaded from the records are turned into selections and filtering: first the first
    // table's mark filters the second table, then the second's filters the first, and the second
    // pass may re-enable rows the first pass greyed.
    for (int row = 0; row < m_entries.size(); ++row)
        if (isMarked(ui->ComboSchem1, row))
            filterSecond(row);
    for (int row = 0; row < m_entries.size(); ++row)
        if (isMarked(ui->ComboSchem2, row))
            filterFirst(row);
}

void CCheckComboSPG::setRowEnabled(QTableWidget *table, int row, bool enabled)
{
    // Without these flags a cell is greyed and cannot be selected or checked; enabling the row
    // adds them back.
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem *item = table->item(row, column);
        item->setFlags(enabled ? item->flags() | flags : item->flags() & ~flags);
    }
}

void CCheckComboSPG::choose(QTableWidget *own, QTableWidget *other, int row)
{
    if (row < 0 || row >= own->rowCount())
        return;
    QTableWidgetItem *description = own->item(row, DescriptionColumn);
    if (isMarked(own, row)) {
        // A second click drops the choice and frees the other list.
        setMarked(own, row, false);
        description->setSelected(false);
        for (int r = 0; r < other->rowCount(); ++r)
            setRowEnabled(other, r, true);
        return;
    }
    // A greyed row, one that filter ruled out, cannot be chosen.
    if (!description->flags().testFlag(Qt::ItemIsEnabled))
        return;
    // Each table keeps one mark: the other marks are cleared first.
    for (int r = 0; r < own->rowCount(); ++r)
        setMarked(own, r, false);
    setMarked(own, row, true);
    filter(own, other, row);
}

void CCheckComboSPG::filter(QTableWidget *own, QTableWidget *other, int row)
{
    own->item(row, DescriptionColumn)->setSelected(true);
    // Direct current selects only the partner row in the other table and greys nothing, so any
    // other selection there is dropped.
    if (typeText() == kDirectCurrent) {
        const QString partner = dcPartner(own->item(row, NameColumn)->text());
        for (int r = 0; r < other->rowCount(); ++r)
            other->item(r, DescriptionColumn)->setSelected(other->item(r, NameColumn)->text() == partner);
        return;
    }
    // Alternating current: the first listed scheme melts together with any other one.
    for (int r = 0; r < other->rowCount(); ++r)
        setRowEnabled(other, r, true);
    // If row 2 is chosen, only row 0 stays open in the other table; if row 0 is chosen, every row
    // except 0 stays open.
    if (row != 0) {
        for (int r = 1; r < other->rowCount(); ++r)
            setRowEnabled(other, r, false);
    } else if (other->rowCount() > 0) {
        setRowEnabled(other, 0, false);
    }
}

void CCheckComboSPG::filterSecond(int row)
{
    filter(ui->ComboSchem1, ui->ComboSchem2, row);
}

void CCheckComboSPG::filterFirst(int row)
{
    filter(ui->ComboSchem2, ui->ComboSchem1, row);
}

void CCheckComboSPG::on_ComboSchem1_cellClicked(int row, int /*column*/)
{
    choose(ui->ComboSchem1, ui->ComboSchem2, row);
}

void CCheckComboSPG::on_ComboSchem2_cellClicked(int row, int /*column*/)
{
    choose(ui->ComboSchem2, ui->ComboSchem1, row);
}

// mark points at the field to write, autoSelected or comboSelected. A row counts as chosen when
// its description is selected, and the chosen entry is copied into pairSchemes[pairIndex]; if
// several rows are selected, the last one wins. Rows whose entry index is past the end of the list
// are skipped.
void CCheckComboSPG::storeChoice(const QTableWidget *table, int SchemeRec::*mark, int pairIndex)
{
    QList<SchemeRec> &offered = g_inputPagesLink->schemePage->offeredSchemes;
    for (int row = 0; row < table->rowCount() && row < m_entries.size(); ++row) {
        if (m_entries[row] >= offered.size())
            continue;
        SchemeRec &entry = offered[m_entries[row]];
        const bool chosen = table->item(row, DescriptionColumn)->isSelected();
        entry.*mark = chosen ? 1 : 0;
        if (chosen)
            g_inputPagesLink->taskState.pairSchemes[pairIndex] = entry;
    }
}

void CCheckComboSPG::on_SaveButton_clicked()
{
    TaskState &task = g_inputPagesLink->taskState;
    // scheme_id -1 marks half of the pair as empty, so a table with nothing selected leaves its
    // half empty.
    task.pairSchemes[0].scheme_id = -1;
    task.pairSchemes[1].scheme_id = -1;
    storeChoice(ui->ComboSchem1, &SchemeRec::autoSelected, 0);
    storeChoice(ui->ComboSchem2, &SchemeRec::comboSelected, 1);
    // The marks have already been written back at this point, even if the pair is then refused.
    if (!isAllowedPair(selectedRow(ui->ComboSchem1), selectedRow(ui->ComboSchem2))) {
        // Half a pair, or one the rules forbid, cannot be calculated: the pair stays empty.
        task.pairSchemes[0].scheme_id = -1;
        task.pairSchemes[1].scheme_id = -1;
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Не выбраны схемы плавки"));
        return;
    }
    CsettingsTabPage *settings = g_inputPagesLink->settingsPage;
    // The title joins both descriptions, as in "Комбинированная плавка  A + B".
    settings->schemeTitle = QStringLiteral("Комбинированная плавка  %1 + %2")
                                .arg(task.pairSchemes[0].description, task.pairSchemes[1].description);
    settings->loadSegments();
    settings->applyScheme(QString(task.schemeKey), 0);
    hide();
}

bool CCheckComboSPG::isAllowedPair(int first, int second) const
{
    // The arrow keys move a selection without the click rules, so Save checks the pair itself.
    if (first < 0 || second < 0)
        return false;
    if (typeText() == kDirectCurrent)
        return dcPartner(ui->ComboSchem1->item(first, NameColumn)->text())
               == ui->ComboSchem2->item(second, NameColumn)->text();
    // For alternating current, exactly one of the two rows must be row 0: (0, 3) passes, while (0,
    // 0) and (2, 3) do not.
    return (first == 0) != (second == 0);
}

void CCheckComboSPG::on_CancelButton_clicked()
{
    hide();
}
