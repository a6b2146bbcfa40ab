/*
 * Lists the offered schemes from CschemeSlipTabPage::firstDirectCurrentScheme on, one row each
 * with a tick taken from its autoSelected field, and writes the ticks back on Save. The header's
 * box ticks or clears every row, and a click on a description toggles that row. Rows are rebuilt
 * on every showing, so unsaved ticks are dropped.
 */
#include "input/CCheckAutoSPG.h"
#include "ui_CCheckAutoSPG.h"

#include "data/CConfiguration.h"
#include "data/CLogger.h"
#include "data/MainWindowLink.h"
#include "input/CschemeSlipTabPage.h"
#include "input/InputPagesLink.h"
#include "input/MyHeader.h"

CCheckAutoSPG::CCheckAutoSPG(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CCheckAutoSPG)
    , m_logger(new CLogger(QStringLiteral("Vintaro.CheckAutoSPG")))
{
    ui->setupUi(this);
    m_header = new MyHeader(Qt::Horizontal, ui->AutoSchem);
    m_header->setStyleSheet(QStringLiteral(
        "QHeaderView::section {\n  font-size: 15px;\n  background-color: rgb(220, 220, 220);\n}\nfont-size: 15px"));
    ui->AutoSchem->setHorizontalHeader(m_header);
    m_header->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 holds only the tick: it is fixed at 60 pixels while the description column
    // stretches.
    m_header->setSectionResizeMode(0, QHeaderView::Interactive);
    m_header->resizeSection(0, 60);
    connect(m_header, &MyHeader::toggled, this, &CCheckAutoSPG::setAllChecked);
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CCheckAutoSPG::~CCheckAutoSPG()
{
    delete m_logger;
    delete ui;
}

void CCheckAutoSPG::showEvent(QShowEvent *event)
{
    if (g_mainWindowLink->config->logEnabled)
        m_logger->debug(QStringLiteral("Инициализация компонентов"));
    m_header->setVisible(true);
    fillTable();
    // The header box shows the rows as they are now, not a state left from an earlier opening.
    bool allTicked = ui->AutoSchem->rowCount() > 0;
    for (int row = 0; row < ui->AutoSchem->rowCount(); ++row)
        allTicked = allTicked && ui->AutoSchem->item(row, 0)->checkState() == Qt::Checked;
    // An empty table leaves the header box unchecked.
    m_header->setChecked(allTicked);
    QWidget::showEvent(event);
}

void CCheckAutoSPG::fillTable()
{
    QTableWidget *table = ui->AutoSchem;
    table->clearContents();
    // Setting the row count to 0 drops the old rows before one row is inserted per scheme.
    table->setRowCount(0);
    const QList<SchemeRec> &schemes = g_inputPagesLink->schemePage->offeredSchemes;
    for (int i = CschemeSlipTabPage::firstDirectCurrentScheme; i < schemes.size(); ++i) {
        const int row = table->rowCount();
        table->insertRow(row);
        auto *tick = new QTableWidgetItem;
        tick->setCheckState(schemes[i].autoSelected == 1 ? Qt::Checked : Qt::Unchecked);
        table->setItem(row, 0, tick);
        table->setItem(row, 1, new QTableWidgetItem(schemes[i].description));
    }
}

// The header reports the state it had before the click: if it was checked, every row is unticked;
// if it was unchecked, every row is ticked.
void CCheckAutoSPG::setAllChecked(bool wasChecked)
{
    QTableWidget *table = ui->AutoSchem;
    for (int row = 0; row < table->rowCount(); ++row)
        if (QTableWidgetItem *tick = table->item(row, 0))
            tick->setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

void CCheckAutoSPG::on_AutoSchem_cellClicked(int row, int column)
{
    // A click on the tick itself is the item's own.
    if (column < 1)
        return;
    // Clicking a description toggles that row's tick.
    if (QTableWidgetItem *tick = ui->AutoSchem->item(row, 0))
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CCheckAutoSPG::on_SaveButton_clicked()
{
    QList<SchemeRec> &schemes = g_inputPagesLink->schemePage->offeredSchemes;
    const QTableWidget *table = ui->AutoSchem;
    const int first = CschemeSlipTabPage::firstDirectCurrentScheme;
    // Row r belongs to entry r + first; the bound skips rows whose entry no longer exists, and a
    // missing tick item counts as unticked.
    for (int row = 0; row < table->rowCount() && row + first < schemes.size(); ++row) {
        const QTableWidgetItem *tick = table->item(row, 0);
        schemes[row + first].autoSelected = tick && tick->checkState() == Qt::Checked ? 1 : 0;
    }
    hide();
}

void CCheckAutoSPG::on_CancelButton_clicked()
{
    // The ticks are rebuilt from the list when the window is shown again.
    hide();
}
