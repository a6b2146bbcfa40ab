#include "handbook/CsubstationLineForm.h"
#include "ui_CsubstationLineForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbTransaction.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "handbook/CaddLineForm.h"
#include "handbook/CaddStationForm.h"
#include "handbook/CaddSublineForm.h"
#include "handbook/CaddSubstationForm.h"
#include "handbook/HandbookLink.h"
#include "handbook/NetworkTreeIcons.h"
#include "handbook/RefBookWindow.h"

#include <QHash>
#include <QIcon>
#include <QMessageBox>
#include <QTreeWidgetItemIterator>

namespace {
// Tree levels: the number of an entry's ancestors.
enum Level { Network, Substation, Line, Segment };

const char *const levelNouns[] = {"эл.сеть", "подстанцию", "линию", "участок"};
const char *const levelTitles[] = {"Информация о электрической сети:", "Информация о подстанции",
                                   "Информация о линии", "Информация об участке"};

// A button caption of a level: the verb, a line break and a blank, the noun.
QString levelCaption(const char *verb, int level)
{
    return QString::fromUtf8(verb) + QStringLiteral("\n ") + QString::fromUtf8(levelNouns[level]);
}

// The level whose caption with this verb the text is, -1 when none.
int levelOfCaption(const char *verb, const QString &text)
{
    for (int level = Network; level <= Segment; ++level)
        if (text == levelCaption(verb, level))
            return level;
    return -1;
}

int levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        ++level;
    return level;
}

CRefBookEditBase *dialogOfLevel(int level)
{
    switch (level) {
    case Network:
        return g_handbookLink->addStationForm;
    case Substation:
        return g_handbookLink->addSubstationForm;
    case Line:
        return g_handbookLink->addLineForm;
    default:
        return g_handbookLink->addSublineForm;
    }
}

// The picture of each path, loaded once per rebuild.
class IconCache
{
public:
    const QIcon &operator()(const QString &path)
    {
        auto found = m_icons.find(path);
        if (found == m_icons.end())
            found = m_icons.insert(path, QIcon(path));
        return *found;
    }

private:
    QHash<QString, QIcon> m_icons;
};

QTreeWidgetItem *addEntry(QTreeWidgetItem *parent, const QString &name, int id, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(parent, {name, QString::number(id)});
    item->setIcon(0, icon);
    return item;
}

// The positions of the cache entries under each parent id, in cache order.
template <typename Rec>
QHash<int, QVector<int>> entriesByParent(const QList<Rec> &entries, int Rec::*parentId)
{
    QHash<int, QVector<int>> children;
    for (int i = 0; i < entries.size(); ++i)
        children[entries[i].*parentId].append(i);
    return children;
}
} // namespace

CsubstationLineForm::CsubstationLineForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CsubstationLineForm)
{
    ui->setupUi(this);
    m_journal.setCategory(QStringLiteral("Vintaro.handbook.substationLineForm"));
    makeReferenceWindow(this);
    setReferenceTableLook(ui->aboutLineTableWidget);
    ui->aboutLineTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->substationLineTreeWidget->hideColumn(1);
    ui->substationLineTreeWidget->setIconSize(QSize(24, 27));
}

CsubstationLineForm::~CsubstationLineForm()
{
    delete ui;
}

void CsubstationLineForm::showEvent(QShowEvent *event)
{
    m_journal.debug(QStringLiteral("Инициализация компонентов"));
    ui->aboutLineTableWidget->horizontalHeader()->show();
    updateTree();
    hideButtonsWithoutRights(ui->addButton, ui->editButton, ui->deleteButton);
    describeFirstNetwork();
    m_searchPosition = -1;
    QWidget::showEvent(event);
}

void CsubstationLineForm::updateTree()
{
    m_journal.info(QStringLiteral("Обновление TreeView"));
    CConfiguration *config = g_mainWindowLink->config;
    config->loadStations();
    config->loadSubstations();
    config->loadLines();
    config->loadLineSegments();
    config->loadSchemes();
    config->loadVoltages();

    QTreeWidget *tree = ui->substationLineTreeWidget;
    tree->clear();
    ui->aboutLineTableWidget->clear();
    for (QLabel *label : {ui->label1, ui->label2, ui->label3, ui->label4})
        label->clear();

    QHash<int, double> voltages;
    for (const VoltageRec &voltage : qAsConst(config->voltages))
        voltages.insert(voltage.vlt_id, voltage.value);
    const QHash<int, QVector<int>> substationsOf = entriesByParent(config->substations, &SubstationRec::bs_id);
    const QHash<int, QVector<int>> linesOf = entriesByParent(config->lines, &LineRec::sbs_id);
    const QHash<int, QVector<int>> segmentsOf = entriesByParent(config->lineSegments, &LineSegmentRec::l_id);
    IconCache icon;
    for (const StationRec &station : qAsConst(config->stations)) {
        auto *network = new QTreeWidgetItem(tree, {station.name, QString::number(station.id)});
        network->setIcon(0, icon(networkIconPath()));
        network->setToolTip(0, station.name);
        for (int s : substationsOf.value(station.id)) {
            const SubstationRec &substation = config->substations[s];
            QTreeWidgetItem *substationItem =
                addEntry(network, substation.name, substation.sbs_id, icon(networkIconPath()));
            for (int l : linesOf.value(substation.sbs_id)) {
                const LineRec &line = config->lines[l];
                QTreeWidgetItem *lineItem =
                    addEntry(substationItem, line.name, line.l_id, icon(lineIconPath(voltages.value(line.vlt_id))));
                for (int g : segmentsOf.value(line.l_id)) {
                    const LineSegmentRec &segment = config->lineSegments[g];
                    addEntry(lineItem, segment.name, segment.l_s_id, icon(segmentIconPath()));
                }
            }
        }
    }
}

void CsubstationLineForm::describeFirstNetwork()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    if (tree->topLevelItemCount() > 0) {
        on_substationLineTreeWidget_itemClicked(tree->topLevelItem(0), 0);
        return;
    }
    // An empty tree: only a network can be added.
    hideTable();
    ui->button1->setEnabled(false);
    ui->button1->hide();
    ui->addButton->setText(levelCaption("Добавить", Network));
    ui->editButton->setText(levelCaption("Изменить", Network));
    ui->deleteButton->setText(levelCaption("Удалить", Network));
    ui->editButton->setEnabled(true);
    ui->deleteButton->setEnabled(true);
    offerAddBelow(true);
    ui->addSubButton->setText(levelCaption("Добавить", Substation));
}

void CsubstationLineForm::hideTable()
{
    ui->aboutLineTableWidget->hide();
    ui->aboutLineTableWidget->clear();
    ui->aboutLineTableWidget->setRowCount(0);
}

void CsubstationLineForm::offerAddBelow(bool shown)
{
    ui->addSubButton->setEnabled(shown);
    ui->addSubButton->setVisible(shown && g_isCalcCreate);
}

void CsubstationLineForm::on_substationLineTreeWidget_itemClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const int level = qMin(levelOf(item), int(Segment));
    const QString name = item->text(0);
    const int id = item->text(1).toInt();
    const int parentId = item->parent() ? item->parent()->text(1).toInt() : 0;
    for (QLabel *label : {ui->label1, ui->label2, ui->label3, ui->label4})
        label->clear();

    switch (level) {
    case Network:
        selectedStationId = id;
        break;
    case Substation:
        selectedStationId = parentId;
        selectedSubstationId = id;
        break;
    case Line:
        selectedSubstationId = parentId;
        selectedLineId = id;
        break;
    default:
        selectedLineId = parentId;
        selectedSegmentId = id;
        break;
    }

    if (level < Line)
        hideTable();
    else
        ui->aboutLineTableWidget->show();
    ui->button1->setEnabled(level == Line);
    ui->button1->setVisible(level == Line && lineChoiceMode == 1);
    ui->infoLineGroupBox->setTitle(QString::fromUtf8(levelTitles[level]));
    ui->addButton->setText(levelCaption("Добавить", level));
    ui->editButton->setText(levelCaption("Изменить", level));
    ui->deleteButton->setText(levelCaption("Удалить", level));
    offerAddBelow(level != Segment);
    if (level != Segment)
        ui->addSubButton->setText(levelCaption("Добавить", level + 1));
    ui->editButton->setEnabled(true);
    ui->deleteButton->setEnabled(true);

    switch (level) {
    case Network:
        ui->label1->setText(QStringLiteral("Наименование электрической сети: ") + name);
        break;
    case Substation:
        ui->label1->setText(QStringLiteral("Наименование подстанции: ") + name);
        break;
    case Line:
        describeLine(id);
        break;
    default:
        describeSegment(id);
        break;
    }
}

void CsubstationLineForm::on_addButton_clicked()
{
    openDialogFor(ui->addButton);
}

void CsubstationLineForm::on_editButton_clicked()
{
    openDialogFor(ui->editButton);
}

void CsubstationLineForm::on_addSubButton_clicked()
{
    openDialogFor(ui->addSubButton);
}

void CsubstationLineForm::openDialogFor(const QPushButton *button)
{
    const bool editing = button == ui->editButton;
    const int level = levelOfCaption(editing ? "Изменить" : "Добавить", button->text());
    if (level < 0)
        return;
    CRefBookEditBase *dialog = dialogOfLevel(level);
    dialog->mode = editing ? QStringLiteral("edit") : QStringLiteral("add");
    dialog->show();
}

void CsubstationLineForm::on_deleteButton_clicked()
{
    const int level = levelOfCaption("Удалить", ui->deleteButton->text());
    if (level >= 0
        && QMessageBox::question(this, QStringLiteral("Вопрос"), QStringLiteral("Вы действительно хотите удалить запись?"),
                                 QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes) {
        QString error;
        if (!deleteBranch(level, error)) {
            QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Запись не удалена:\n") + error);
            updateTree();
            return;
        }
        // Nothing may stay described or chosen that no longer exists.
        updateTree();
        describeFirstNetwork();
        return;
    }
    updateTree();
}

bool CsubstationLineForm::deleteBranch(int level, QString &error)
{
    CDbTransaction transaction(g_dbConnection);
    if (!transaction.isOpen()) {
        error = transaction.error();
        return false;
    }
    const auto run = [&error](const char *sql, int id) {
        return g_dbConnection.execCommandParams(QString::fromLatin1(sql), {id}, error) == PGRES_COMMAND_OK;
    };
    bool done = false;
    switch (level) {
    case Network:
        // Lines, segments and archived tasks follow their substations through the cascading keys.
        done = run("DELETE FROM STATION WHERE id=$1", selectedStationId)
               && run("DELETE FROM SUBSTATION WHERE bs_id=$1", selectedStationId);
        break;
    case Substation:
        done = run("DELETE FROM LINESEGMENT WHERE l_id IN (SELECT l_id FROM LINE WHERE sbs_id=$1)",
                   selectedSubstationId)
               && run("DELETE FROM LINE WHERE sbs_id=$1", selectedSubstationId)
               && run("DELETE FROM SUBSTATION WHERE sbs_id=$1", selectedSubstationId);
        break;
    case Line:
        done = run("DELETE FROM LINESEGMENT WHERE l_id=$1", selectedLineId)
               && run("DELETE FROM LINE WHERE l_id=$1", selectedLineId);
        break;
    default:
        done = run("DELETE FROM LINESEGMENT WHERE l_s_id=$1", selectedSegmentId);
        break;
    }
    if (!done)
        return false;
    if (!transaction.commit()) {
        error = transaction.error();
        return false;
    }
    return true;
}

void CsubstationLineForm::on_pushButton_clicked()
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    {
        const QSignalBlocker blocker(tree);
        tree->clearSelection();
    }
    if (tree->topLevelItemCount() == 0)
        return;
    const QString pattern = ui->textBox1->text().toLower();
    // Depth first through every entry, collapsed branches included.
    int number = 0;
    QTreeWidgetItem *first = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (!item->text(0).toLower().contains(pattern))
            continue;
        ++number;
        if (!first)
            first = item;
        if (number > m_searchPosition) {
            m_searchPosition = number;
            showFound(item);
            return;
        }
    }
    // Past the last match: start again at the first.
    m_searchPosition = 1;
    if (first)
        showFound(first);
}

void CsubstationLineForm::showFound(QTreeWidgetItem *item)
{
    QTreeWidget *tree = ui->substationLineTreeWidget;
    tree->setCurrentItem(item);
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    emit tree->itemClicked(item, 0);
    tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void CsubstationLineForm::on_textBox1_textChanged(const QString &)
{
    m_searchPosition = -1;
}

void CsubstationLineForm::on_button1_clicked()
{
    g_handbookLink->takeChosenLine();
    hide();
}

void CsubstationLineForm::on_closeButton_clicked()
{
    hide();
}
