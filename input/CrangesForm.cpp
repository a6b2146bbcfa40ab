/*
 * Shows the RANGES rows in four tab tables, with one fixed row per parameter code. The tables are
 * rebuilt from the configuration on every show. A double click, or the first button if it is ever
 * enabled, copies the current row of the current tab into the single child range window and shows
 * that window.
 */
#include "input/CrangesForm.h"
#include "ui_CrangesForm.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "input/CeditRangesForm.h"
#include "input/InputNumber.h"

#include <QHeaderView>

namespace {

// Column order in every table; ColumnCount is the number of columns.
enum Column { IdColumn, CodeColumn, CaptionColumn, DefaultColumn, MinimumColumn, MaximumColumn, ColumnCount };

// Must equal the size of the codes array in tabCodes and the number of tables returned by table().
const int tabCount = 4;

// The parameter codes of each tab, one table row per code in this order.
const QStringList &tabCodes(int tab)
{
    // Built once on the first call. A code missing from every list is never shown.
    static const QStringList codes[tabCount] = {
        {QStringLiteral("Vv"), QStringLiteral("Ang"), QStringLiteral("Lgu"), QStringLiteral("Lgu_pr"),
         QStringLiteral("bg"), QStringLiteral("gamma"), QStringLiteral("T"), QStringLiteral("xSys1"),
         QStringLiteral("xSys2"), QStringLiteral("rSys1"), QStringLiteral("rSys2"), QStringLiteral("uLin1"),
         QStringLiteral("uLin2"), QStringLiteral("xReak1"), QStringLiteral("xReak2"), QStringLiteral("rZaz1"),
         QStringLiteral("rZaz2"), QStringLiteral("rUd")},
        {QStringLiteral("sAl"), QStringLiteral("sMd"), QStringLiteral("sSt"), QStringLiteral("dprAl"),
         QStringLiteral("dprMd"), QStringLiteral("dSt"), QStringLiteral("mAl"), QStringLiteral("mSt"),
         QStringLiteral("r20Al"), QStringLiteral("r20Md")},
        {QStringLiteral("Vot"), QStringLiteral("Vdo"), QStringLiteral("Vsr")},
        {QStringLiteral("lenghtLine"), QStringLiteral("nWires")}};
    // There is no bounds check, so tab must be in 0..tabCount-1.
    return codes[tab];
}

} // namespace

// m_editForm has this window as its parent, so Qt deletes it along with this window; ui is deleted
// explicitly in the destructor.
CrangesForm::CrangesForm(QWidget *parent)
    : QWidget(parent)
    , m_editForm(new CeditRangesForm(this))
    , ui(new Ui::CrangesForm)
{
    ui->setupUi(this);
    // The newlines break the three value captions over two header lines.
    const QStringList headers = {QStringLiteral("id"),
                                 QStringLiteral("sname"),
                                 QStringLiteral("Параметр"),
                                 QStringLiteral("Значение по \nумолчанию"),
                                 QStringLiteral("Минимальное \nзначение"),
                                 QStringLiteral("Максимальное \nзначение")};
    for (int tab = 0; tab < tabCount; ++tab) {
        QTableWidget *each = table(tab);
        each->setColumnCount(ColumnCount);
        each->setHorizontalHeaderLabels(headers);
        QHeaderView *header = each->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Stretch);
        header->setDefaultAlignment(Qt::AlignCenter);
        // The value columns start at a width of 120 and can be resized by the user, while the
        // other columns stretch to fill the table.
        for (int column : {DefaultColumn, MinimumColumn, MaximumColumn}) {
            header->setSectionResizeMode(column, QHeaderView::Interactive);
            each->setColumnWidth(column, 120);
        }
        // The hidden id and code columns are still filled by fillTables.
        each->setColumnHidden(IdColumn, true);
        each->setColumnHidden(CodeColumn, true);
    }
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // The ranges are shown, not changed.
    ui->pushButton->setEnabled(false);
}

CrangesForm::~CrangesForm()
{
    delete ui;
}

QTableWidget *CrangesForm::table(int tab) const
{
    // Rebuilt from the ui pointers on each call; tab must be 0..3.
    QTableWidget *const tables[tabCount] = {ui->tableWidget1, ui->tableWidget2, ui->tableWidget3,
                                            ui->tableWidget4};
    return tables[tab];
}

void CrangesForm::showEvent(QShowEvent *event)
{
    // Refilling before the base event means the data is current when the window appears.
    fillTables();
    QWidget::showEvent(event);
}

void CrangesForm::fillTables()
{
    CConfiguration *config = g_mainWindowLink->config;
    // loadRanges refreshes config->ranges, so ranges changed elsewhere appear at the next opening.
    config->loadRanges();
    for (int tab = 0; tab < tabCount; ++tab) {
        // clearContents drops the old items but keeps the headers. setRowCount then gives one row
        // per code, so a code with no range keeps an empty row.
        table(tab)->clearContents();
        table(tab)->setRowCount(tabCodes(tab).size());
        table(tab)->horizontalHeader()->show();
    }
    // Each range lands in the row of its code; of two ranges with one code the later stays.
    for (const RangeRec &range : config->ranges) {
        for (int tab = 0; tab < tabCount; ++tab) {
            // indexOf gives -1 for a code not on this tab. For example, a "Vot" range lands only
            // at row 0 of the third tab.
            const int row = tabCodes(tab).indexOf(range.sname);
            if (row < 0)
                continue;
            QTableWidget *each = table(tab);
            each->setItem(row, IdColumn, new QTableWidgetItem(QString::number(range.id)));
            each->setItem(row, CodeColumn, new QTableWidgetItem(range.sname));
            each->setItem(row, CaptionColumn, new QTableWidgetItem(range.parametr));
            each->setItem(row, DefaultColumn, new QTableWidgetItem(numberText(range.defaultZnach)));
            each->setItem(row, MinimumColumn, new QTableWidgetItem(numberText(range.minZnach)));
            each->setItem(row, MaximumColumn, new QTableWidgetItem(numberText(range.maxZnach)));
        }
    }
}

void CrangesForm::openCurrentRange()
{
    // currentIndex is -1 when the tab widget has no pages; the bounds check also guards table().
    const int tab = ui->tabWidget->currentIndex();
    if (tab < 0 || tab >= tabCount)
        return;
    const QTableWidget *each = table(tab);
    const int row = each->currentRow();
    // A code without a RANGES row leaves its row empty: there is nothing to show.
    if (row < 0 || !each->item(row, CaptionColumn))
        return;
    // The values pass through the texts shown, six digits.
    m_editForm->parametr = each->item(row, CaptionColumn)->text();
    // The value cells exist whenever the caption cell does, because fillTables sets all six cells
    // of a row together.
    m_editForm->defaultValue = inputNumber(each->item(row, DefaultColumn)->text());
    m_editForm->minValue = inputNumber(each->item(row, MinimumColumn)->text());
    m_editForm->maxValue = inputNumber(each->item(row, MaximumColumn)->text());
    // The range window copies these fields into its boxes in its showEvent.
    m_editForm->show();
}

void CrangesForm::on_pushButton_clicked()
{
    openCurrentRange();
}

void CrangesForm::on_pushButton_2_clicked()
{
    hide();
}

// All four tables share one body, and the clicked item is ignored: the current row of the current
// tab already identifies it.
void CrangesForm::on_tableWidget1_itemDoubleClicked(QTableWidgetItem *)
{
    openCurrentRange();
}

void CrangesForm::on_tableWidget2_itemDoubleClicked(QTableWidgetItem *)
{
    openCurrentRange();
}

void CrangesForm::on_tableWidget3_itemDoubleClicked(QTableWidgetItem *)
{
    openCurrentRange();
}

void CrangesForm::on_tableWidget4_itemDoubleClicked(QTableWidgetItem *)
{
    openCurrentRange();
}
