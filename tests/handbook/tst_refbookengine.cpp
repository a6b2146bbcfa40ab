/*
 * Checks, with no database, how the list base class enables Edit and Delete and picks the selected
 * row as cells are clicked and check boxes ticked. A probe list binds its own table and buttons to
 * the base, with a dialog whose overrides all do nothing, and marks only entries 2 and 3 as
 * changeable. Each data row replays its clicks on a fresh list, then compares both buttons'
 * enabled state and selectedRow with the expected values.
 */
#include "data/CurrentUser.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/CRefBookListBase.h"

#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A dialog the probe list never shows.
class ProbeDialog : public CRefBookEditBase
{
public:
    explicit ProbeDialog(QWidget *parent) : CRefBookEditBase(parent) {}

protected:
    void showForAdd() override {}
    void showForEdit() override {}
    RefBookStatement insertStatement() override { return {}; }
    RefBookStatement updateStatement() override { return {}; }
    void refreshBook() override {}
};

// A list of four entries whose first two, like catalogue rows, may be
// neither edited nor deleted.
class ProbeList : public CRefBookListBase
{
public:
    ProbeList()
        : CRefBookListBase(nullptr)
    {
        // The table and buttons are laid out before bind so that show() displays them; bind then
        // takes the same widgets the test reads back.
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(table);
        for (QPushButton *each : {add, edit, remove})
            layout->addWidget(each);
        RefBookListSetup setup;
        // The three row callables do nothing, report four entries and map entry n to n + 1; the
        // test relies only on the count, checked as the table's row count.
        setup.rows = {[] {}, [] { return 4; }, [](int entry) { return entry + 1; }};
        setup.columns = {{QStringLiteral("Наименование"), [](int entry) { return QString::number(entry); }}};
        // Entries 0 and 1 are fixed and 2 and 3 changeable; the data rows expect a tick on a fixed
        // row never to enable Edit.
        setup.mayChange = [](int entry) { return entry >= 2; };
        bind(table, add, edit, remove, new ProbeDialog(this), setup);
    }
    // Exposes the protected chooseCell so the test goes through the same path as a real click on a
    // cell.
    void click(int row, int column) { chooseCell(row, column); }

    QTableWidget *table = new QTableWidget;
    QPushButton *add = new QPushButton;
    QPushButton *edit = new QPushButton;
    QPushButton *remove = new QPushButton;
};

} // namespace

class TestRefBookEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theRowTestLimitsEditAndDelete_data();
    void theRowTestLimitsEditAndDelete();
};

void TestRefBookEngine::initTestCase()
{
    // Runs once before any data row, so every list is built with the same three global flags.
    g_isCalcCreate = g_isCalcEdit = g_isCalcDelete = 1;
}

void TestRefBookEngine::theRowTestLimitsEditAndDelete_data()
{
    // Clicks in order: a row and a column (0 toggles that row's check box first).
    QTest::addColumn<QVector<QPoint>>("clicks");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<int>("selected");
    QTest::newRow("data cell of a fixed row") << QVector<QPoint>{{0, 1}} << false << false << 0;
    QTest::newRow("data cell of a changeable row") << QVector<QPoint>{{2, 1}} << true << true << 2;
    QTest::newRow("fixed row ticked alone") << QVector<QPoint>{{1, 0}} << false << false << 1;
    QTest::newRow("changeable row ticked alone") << QVector<QPoint>{{3, 0}} << true << true << 3;
    // Edit needs exactly one ticked row and that row changeable; Delete needs at least one
    // changeable ticked row; selected is the row ticked last, so ticking 0 then 2 gives 2.
    QTest::newRow("fixed then changeable row ticked") << QVector<QPoint>{{0, 0}, {2, 0}} << false << true << 2;
    QTest::newRow("two fixed rows ticked") << QVector<QPoint>{{0, 0}, {1, 0}} << false << false << 1;
    QTest::newRow("two changeable rows ticked") << QVector<QPoint>{{2, 0}, {3, 0}} << false << true << 3;
    // Unticking 2 leaves only fixed row 0 ticked, so selected falls back to 0 and both buttons
    // turn off.
    QTest::newRow("changeable row unticked again") << QVector<QPoint>{{0, 0}, {2, 0}, {2, 0}} << false << false << 0;
}

void TestRefBookEngine::theRowTestLimitsEditAndDelete()
{
    QFETCH(QVector<QPoint>, clicks);
    QFETCH(bool, edit);
    QFETCH(bool, remove);
    QFETCH(int, selected);
    ProbeList list;
    list.show();
    QCOMPARE(list.table->rowCount(), 4);
    for (const QPoint &click : clicks) {
        // A check-box click is modelled as toggling the state first and then reporting the chosen
        // cell, in that order.
        if (click.y() == 0) {
            QTableWidgetItem *check = list.table->item(click.x(), 0);
            check->setCheckState(check->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        }
        list.click(click.x(), click.y());
    }
    QCOMPARE(list.edit->isEnabled(), edit);
    QCOMPARE(list.remove->isEnabled(), remove);
    QCOMPARE(list.selectedRow, selected);
}

QTEST_MAIN(TestRefBookEngine)
#include "tst_refbookengine.moc"
