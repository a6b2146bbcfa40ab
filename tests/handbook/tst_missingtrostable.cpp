/*
 * Drives the configuration's protection-wire loading through the case where a wire type has no
 * stored current table. A dialog asks for one reactance value, and the code computes a ten-point
 * table, hands it back in trosWires and stores it in TROSWIRE or TROSWIRE_USER. Each test gets a
 * fresh TestDatabase and CConfiguration from init, seeds a wire type with addProtectionWire, then
 * calls loadTrosWire while a DialogDriver counts dialogs and runs any scripted action on each one.
 * Other tests cover the add right, the dialog's parent and size, refused input, the reactance
 * field's filter and the parser that turns a stored record into the engine's fixed-size table.
 */
#include "calc/CalcInputs.h"
#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "handbook/CAddTypeTros_AddData.h"
#include "handbook/SteelWireTables.h"
#include "handbook/TrosTableText.h"
#include "tests/handbook/MissingTableDialogDriver.h"
#include "tests/support/LaptopScreen.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <functional>

namespace {

// Ten-point reference curves, used to write expected tables by plain scaling instead of calling
// the production formula.
const double kX50[10] = {0.66, 0.77, 0.89, 1.03, 1.21, 1.3, 1.19, 1.12, 1.07, 1.04};
const double kR50[10] = {3.2, 3.35, 3.5, 3.7, 3.9, 4.0, 3.75, 3.6, 3.52, 3.4};

// Multiplies each of the first ten values by scale and joins them with ';' at six significant
// digits. Precondition: values holds at least ten doubles.
QString list(const double *values, double scale)
{
    QStringList parts;
    for (int i = 0; i < 10; ++i)
        parts << QString::number(values[i] * scale, 'g', 6);
    return parts.join(';');
}

} // namespace

// Qt Test case: each private slot runs as a test, and a slot with a _data twin runs once per row
// added there.
class TestMissingTrosTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableComputedAndHandedOn_data();
    void tableComputedAndHandedOn();
    void deletedCatalogueTableComesBack();
    void cancelledTwiceStoresNothing();
    void unknownWireTypeOpensNoDialog();
    void withoutTheAddRightOnlyTheMessage();
    void dialogSitsOnTheWorkingWindow();
    void longNameWrapsWithinTheScreen();
    void refusedInput_data();
    void refusedInput();
    void reactanceFieldTakesOnlyNumbers_data();
    void reactanceFieldTakesOnlyNumbers();
    void storedTableForTheEngine_data();
    void storedTableForTheEngine();

private:
    // Inserts a wire type with the given steel section and r20 into the catalogue or user table
    // and returns its id, offset by 1000 for user types.
    int addProtectionWire(bool userType, double sst, double r20, const QString &name = QStringLiteral("ТК-проба"));

    // Created in init and deleted in cleanup, so no test sees rows left by another.
    TestDatabase *m_db = nullptr;
    CConfiguration *m_config = nullptr;
};

void TestMissingTrosTable::init()
{
    g_isCalcCreate = 1; // the dialog stores a row: only a role that may add rows sees it
    m_db = new TestDatabase;
    // A failed database setup stops the test here and reports the database's error text.
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_config = new CConfiguration;
}

void TestMissingTrosTable::withoutTheAddRightOnlyTheMessage()
{
    const int id = addProtectionWire(true, 50, 3.75);
    // The right is dropped only after seeding, so only the load runs without it.
    g_isCalcCreate = 0;
    DialogDriver driver;
    MessageBoxWatcher boxes;
    QCOMPARE(m_config->loadTrosWire(id), 0);
    QCOMPARE(driver.shown(), 0);
    // User rows are keyed by the id without the 1000 offset, so a cache id of 1001 is stored as
    // t_w_id 1.
    QCOMPARE(m_db->scalar(QString("SELECT count(*) FROM TROSWIRE_USER WHERE t_w_id=%1").arg(id - 1000)), QStringLiteral("0"));
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(boxes.seen().first().text, missingTrosTableMessage(QStringLiteral("ТК-проба")));
    QVERIFY(boxes.seen().first().text.contains(QStringLiteral("нет таблицы")));
}

void TestMissingTrosTable::cleanup()
{
    delete m_config;
    delete m_db;
}

// The wire-type id as the caches hold it.
int TestMissingTrosTable::addProtectionWire(bool userType, double sst, double r20, const QString &name)
{
    // Any brand with c_w_id 4 will do; its id fills %2 of the insert.
    const QString brand = m_db->scalar("SELECT mk_w_id FROM MARKWIRES WHERE c_w_id=4 LIMIT 1");
    const QString table = userType ? "TYPEWIRES_USER" : "TYPEWIRES";
    // The first arg call fills %1 and %2 with table and brand, then sst, r20 and name fill %3, %4
    // and %5 in turn, which is why name sits at %5 although it is the first column.
    m_db->exec(QString("INSERT INTO %1 (name, mk_w_id, SAl, Sst, mAl, mst, dpr, r20, b, dst, "
                       "maxTempInLongTime) VALUES ('%5', %2, 0, %3, 0, 400, 0.9, %4, 1, 0.9, 200)")
                   .arg(table, brand)
                   .arg(sst)
                   .arg(r20)
                   .arg(name));
    // The new row's id is read back by its name.
    const int id = m_db->scalar(QString("SELECT t_w_id FROM %1 WHERE name='%2'").arg(table, name)).toInt();
    return userType ? id + 1000 : id;
}

void TestMissingTrosTable::tableComputedAndHandedOn_data()
{
    QTest::addColumn<bool>("userType");
    QTest::newRow("catalogue type") << false;
    QTest::newRow("user type") << true;
}

void TestMissingTrosTable::tableComputedAndHandedOn()
{
    QFETCH(bool, userType);
    // A section of 50 with r20 3.75 lets the expected curves come straight from the reference
    // ones.
    const int id = addProtectionWire(userType, 50, 3.75);
    DialogDriver driver;
    QString shownName;
    driver.then([&](CAddTypeTros_AddData *dialog) {
        shownName = dialog->findChild<QLabel *>("Name")->text();
        // A decimal comma is typed to check that it is read as 1.4.
        typeReactanceAndConfirm(dialog, "1,4");
    });

    QCOMPARE(m_config->loadTrosWire(id), 1);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(shownName, QStringLiteral("ТК-проба"));
    QCOMPARE(m_config->trosWires.size(), 1);
    const TrosWireRec table = m_config->trosWires.first();
    QCOMPARE(table.I, QStringLiteral("20;40;60;80;100;120;140;160;180;200"));
    // 50 mm2 is a reference section: its curves scaled to r20 and x200.
    QCOMPARE(table.X, list(kX50, 1.4 / 1.04));
    QCOMPARE(table.R, list(kR50, 3.75 / 3.2));
    // 1.04 * 1.4 / 1.04 gives exactly 1.4 and 3.2 * 3.75 / 3.2 gives 3.75, so the lists end at the
    // typed x200 and start at the wire's r20.
    QVERIFY(table.X.endsWith(";1.4"));
    QVERIFY(table.R.startsWith("3.75;"));

    const QStringList stored = userType
        ? m_db->rows(QString("SELECT t_w_id, I FROM TROSWIRE_USER"))
        : m_db->rows(QString("SELECT t_w_id, I, R1, R2 FROM TROSWIRE WHERE t_w_id=%1").arg(id));
    QCOMPARE(stored.size(), 1);
    const QString expectedId = QString::number(userType ? id - 1000 : id);
    // Catalogue rows also carry R1 and R2, stored as 0; user rows are checked only for id and
    // currents.
    QCOMPARE(stored.first(), userType ? expectedId + "|" + table.I : expectedId + "|" + table.I + "|0|0");

    // The stored table is found without asking again.
    QCOMPARE(m_config->loadTrosWire(id), 1);
    // The count stays at 1: the second load finds the stored row and opens no dialog.
    QCOMPARE(driver.shown(), 1);
}

void TestMissingTrosTable::deletedCatalogueTableComesBack()
{
    // Uses a catalogue wire type already in the database, so no seeding is needed.
    m_config->loadTypeTros();
    QVERIFY(!m_config->typeTros.isEmpty());
    const TypeWireRec wire = m_config->typeTros.first();
    QVERIFY(m_db->exec(QString("DELETE FROM TROSWIRE WHERE t_w_id=%1").arg(wire.t_w_id)));
    DialogDriver driver;
    driver.then([](CAddTypeTros_AddData *dialog) { typeReactanceAndConfirm(dialog, "1,4"); });

    QCOMPARE(m_config->loadTrosWire(wire.t_w_id), 1);
    const TrosWireRec table = m_config->trosWires.first();
    double currents[10], x[10], r[10];
    // Expected values come from calcSteelWireRX and formatTrosList with this wire's own Sst and
    // r20 and the typed 1.4, so a section other than the 50 reference is covered.
    calcSteelWireRX(wire.Sst, wire.r20, 1.4, currents, x, r);
    QCOMPARE(table.I, QStringLiteral("20;40;60;80;100;120;140;160;180;200"));
    QCOMPARE(table.X, formatTrosList(x, 10));
    QCOMPARE(table.R, formatTrosList(r, 10));
    QVERIFY(table.X.endsWith(";1.4"));
    QVERIFY(table.R.startsWith(QString::number(wire.r20, 'g', 6) + ";"));
    QCOMPARE(m_db->rows(QString("SELECT I, X, R, R1, R2 FROM TROSWIRE WHERE t_w_id=%1").arg(wire.t_w_id)),
             QStringList({QStringList({table.I, table.X, table.R, "0", "0"}).join('|')}));
}

void TestMissingTrosTable::cancelledTwiceStoresNothing()
{
    const int id = addProtectionWire(false, 35, 4.75);
    // No action is set on the driver; the test expects each dialog to end unconfirmed, both loads
    // to fail and the dialog to open again each time.
    DialogDriver driver;
    QCOMPARE(m_config->loadTrosWire(id), 0);
    QCOMPARE(m_config->loadTrosWire(id), 0);
    QCOMPARE(driver.shown(), 2);
    QVERIFY(m_config->trosWires.isEmpty());
    QCOMPARE(m_db->scalar(QString("SELECT count(*) FROM TROSWIRE WHERE t_w_id=%1").arg(id)), QStringLiteral("0"));
}

void TestMissingTrosTable::unknownWireTypeOpensNoDialog()
{
    DialogDriver driver;
    // 99999 probes the catalogue range and 1000 + 99999 the user range; an unknown wire type
    // yields 0 without asking.
    QCOMPARE(m_config->loadTrosWire(99999), 0);
    QCOMPARE(m_config->loadTrosWire(1000 + 99999), 0);
    QCOMPARE(driver.shown(), 0);
}

void TestMissingTrosTable::dialogSitsOnTheWorkingWindow()
{
    const int id = addProtectionWire(false, 35, 4.75);
    QWidget working;
    working.show();
    // The working window must be active, as the dialog is expected to take the active window as
    // its parent.
    QApplication::setActiveWindow(&working);
    QVERIFY(QTest::qWaitForWindowActive(&working));
    QWidget *parent = nullptr;
    DialogDriver driver;
    driver.then([&](CAddTypeTros_AddData *dialog) {
        parent = dialog->parentWidget();
        dialog->reject();
    });
    QCOMPARE(m_config->loadTrosWire(id), 0);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(parent, &working);
}

// A name as long as the column takes, of a wide letter, is shown whole on a
// laptop's screen: wrapped onto lines that the dialog has the height for, with
// nothing to scroll.
void TestMissingTrosTable::longNameWrapsWithinTheScreen()
{
    setPrimaryScreenSize();
    // 256 copies of one wide letter.
    const QString name(256, QChar(0x0416));
    const int id = addProtectionWire(true, 50, 3.75, name);
    DialogDriver driver;
    QString shown;
    QRect frame;
    int nameLines = 0;
    bool heightEnough = false;
    bool scrolled = true;
    driver.then([&](CAddTypeTros_AddData *dialog) {
        // Lets pending show and layout events run so the sizes read below are final.
        QTest::qWait(0);
        const QLabel *label = dialog->findChild<QLabel *>("Name");
        shown = label->text();
        // Label height divided by one line's height estimates the line count; more than one means
        // the name wrapped.
        nameLines = label->height() / label->fontMetrics().height();
        // heightForWidth gives the height the wrapped text needs at the label's current width, so
        // the label must be at least that tall.
        heightEnough = label->height() >= label->heightForWidth(label->width());
        frame = dialog->frameGeometry();
        scrolled = dialog->findChild<QScrollArea *>() != nullptr;
        // Saved for inspection by eye; nothing checks the image.
        dialog->grab().save(screenshotPath(QStringLiteral("missing-table-long-name.png")));
        dialog->reject();
    });
    QCOMPARE(m_config->loadTrosWire(id), 0);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(shown, name);
    QVERIFY(nameLines > 1);
    QVERIFY(heightEnough);
    QVERIFY(!scrolled);
    // The whole frame, title bar included, must lie inside the screen's available area.
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(frame));
}

void TestMissingTrosTable::refusedInput_data()
{
    QTest::addColumn<QString>("reactance");
    QTest::addColumn<double>("sst");
    QTest::addColumn<bool>("refuseInsert");
    QTest::addColumn<QString>("message");
    // Each row types a reactance for a wire with the given steel section; refuseInsert makes the
    // database reject the insert, and message is a fragment that must appear in a message box
    // shown.
    QTest::newRow("blank reactance") << "" << 50.0 << false << "Все поля должны быть заполнены!";
    QTest::newRow("separator only") << "," << 50.0 << false << "Все поля должны быть заполнены!";
    // A steel section of 0 with a valid reactance: the table cannot be computed.
    QTest::newRow("no steel section") << "1.4" << 0.0 << false << "таблицу рассчитать нельзя";
    QTest::newRow("insert refused") << "1.4" << 50.0 << true << "Таблица троса не сохранена";
}

void TestMissingTrosTable::refusedInput()
{
    QFETCH(QString, reactance);
    QFETCH(double, sst);
    QFETCH(bool, refuseInsert);
    QFETCH(QString, message);
    const int id = addProtectionWire(false, sst, 3.2);
    if (refuseInsert)
        QVERIFY(m_db->exec("ALTER TABLE TROSWIRE ADD CONSTRAINT refuse_all CHECK (false) NOT VALID"));
    MessageBoxWatcher boxes;
    DialogDriver driver;
    bool stillOpen = false;
    driver.then([&](CAddTypeTros_AddData *dialog) {
        typeReactanceAndConfirm(dialog, reactance);
        // After a refused confirm the dialog must still be open so the value can be corrected; the
        // test then closes it itself.
        stillOpen = dialog->isVisible();
        dialog->reject();
    });

    QCOMPARE(m_config->loadTrosWire(id), 0);
    QVERIFY(stillOpen);
    // On failure the first box's text is printed; value(0) gives an empty record if no box was
    // seen.
    QVERIFY2(boxes.sawText(message), qPrintable(boxes.seen().value(0).text));
    QCOMPARE(m_db->scalar(QString("SELECT count(*) FROM TROSWIRE WHERE t_w_id=%1").arg(id)), QStringLiteral("0"));
}

void TestMissingTrosTable::reactanceFieldTakesOnlyNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal comma") << "1,25" << "1,25";
    QTest::newRow("decimal point") << "0.85" << "0.85";
    // The minus is dropped, leaving "2"; only the first decimal separator is kept, so "1.2.3"
    // becomes "1.23"; letters, the exponent mark among them, are dropped, so "1e5x" becomes "15".
    QTest::newRow("minus sign") << "-2" << "2";
    QTest::newRow("second separator") << "1.2.3" << "1.23";
    QTest::newRow("letters and exponent") << "1e5x" << "15";
}

void TestMissingTrosTable::reactanceFieldTakesOnlyNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Built directly, without loadTrosWire, to test only the field's filter.
    CAddTypeTros_AddData dialog;
    auto *edit = dialog.findChild<QLineEdit *>("X200");
    QVERIFY(edit->text().isEmpty());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void TestMissingTrosTable::storedTableForTheEngine_data()
{
    QTest::addColumn<QString>("I");
    QTest::addColumn<QString>("R");
    QTest::addColumn<QString>("X");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("error");
    QTest::newRow("three points") << "20;40;60" << "3.2;3.3;3.4" << "0.6;0.7;0.8" << 3 << "";
    // Twenty-five ones, of which only the first 19 points are kept.
    const QString many = QString("1;").repeated(24) + "1";
    QTest::newRow("more than nineteen") << many << many << many << 19 << "";
    // A points value of -1 means parsing must fail with a message containing the error fragment;
    // bad tokens are quoted in it, as "abc", "nan" and "inf" show.
    QTest::newRow("shorter reactance") << "20;40;60" << "3.2;3.3;3.4" << "0.6;0.7" << -1 << "разное число значений";
    QTest::newRow("text in a list") << "20;40" << "3.2;abc" << "0.6;0.7" << -1 << "\"abc\"";
    QTest::newRow("empty point") << "20;;60" << "3.2;3.3;3.4" << "0.6;0.7;0.8" << -1 << "не является числом";
    QTest::newRow("not a number") << "20;40" << "3.2;nan" << "0.6;0.7" << -1 << "\"nan\"";
    QTest::newRow("infinite") << "20;inf" << "3.2;3.3" << "0.6;0.7" << -1 << "\"inf\"";
}

void TestMissingTrosTable::storedTableForTheEngine()
{
    QFETCH(QString, I);
    QFETCH(QString, R);
    QFETCH(QString, X);
    QFETCH(int, points);
    QFETCH(QString, error);
    TrosWireRec record;
    record.I = I;
    record.R = R;
    record.X = X;
    TrosTable table;
    std::fill(std::begin(table.I), std::end(table.I), 7.0); // left by an earlier segment
    QString message;
    // The mode 2 passed in must come back in table.mode.
    const bool ok = trosTableFromRecord(record, 2, table, message);
    QCOMPARE(ok, points >= 0);
    if (!ok) {
        QVERIFY2(message.contains(error), qPrintable(message));
        return;
    }
    QCOMPARE(table.pointCount, points);
    QCOMPARE(table.mode, 2);
    const QStringList parts = I.split(';');
    for (int j = 0; j < TrosTable::kCapacity; ++j)
        QCOMPARE(table.I[j], j < points ? parts.at(j).toDouble() : 0.0);
    // Spot checks on the last R and the first X show that the lists are read in order.
    QCOMPARE(table.R[points - 1], R.split(';').at(points - 1).toDouble());
    QCOMPARE(table.X[0], X.split(';').at(0).toDouble());
}

// Creates the application and runs every slot; the moc include supplies the Q_OBJECT code for a
// class declared in a .cpp file.
QTEST_MAIN(TestMissingTrosTable)
#include "tst_missingtrostable.moc"
