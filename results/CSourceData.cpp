/*
 * Rebuilds the read-only table from the data set each time the window is shown, using the first
 * row as headers and the rest as rows, clipped to five columns; closing only hides the window.
 */
#include "results/CSourceData.h"
#include "ui_CSourceData.h"

#include <QHeaderView>

namespace {
constexpr int kColumnCount = 5;
}

CSourceData::CSourceData(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CSourceData)
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Qt::Window makes it a separate top-level window even though it has a parent.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CSourceData::~CSourceData()
{
    delete ui;
}

void CSourceData::showEvent(QShowEvent *event)
{
    fillTable();
    QWidget::showEvent(event);
}

void CSourceData::fillTable()
{
    QTableWidget *table = ui->tableWidget;
    // clear() also drops the header labels, so a set that is now empty shows no titles left over
    // from before.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(kColumnCount);
    if (!m_dataSet || m_dataSet->isEmpty())
        return;
    table->setHorizontalHeaderLabels(m_dataSet->first());
    table->horizontalHeader()->setVisible(true);
    // The header row is not a data row: a set of 4 rows gives 3 table rows.
    table->setRowCount(m_dataSet->size() - 1);
    for (int r = 1; r < m_dataSet->size(); ++r) {
        const QStringList &row = m_dataSet->at(r);
        // A short row leaves its last cells empty, and a row longer than five is cut.
        for (int c = 0; c < row.size() && c < kColumnCount; ++c)
            table->setItem(r - 1, c, new QTableWidgetItem(row.at(c)));
    }
}

void CSourceData::on_pushButton_2_clicked()
{
    hide();
}
