/*
 * Exercises the system-parameter dialog of a substation end through the input page fixture. Each
 * test opens the dialog with an end's button on the page, picks a voltage class and a catalogue
 * transformer, and types system and melting values. It then presses the calculate or cancel button
 * and checks the dialog's fields, the task state in the window and the page fields that receive
 * the results. The fixture starts once; before every test the dialog is hidden and the fixture
 * reset, and the run ends by requiring that no slot warning was recorded.
 */
#include "input/CCalcParamSys.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace {
// Catalogue transformers used below (resources/sql/migration/30-transformator.sql):
//  17  ТМ-1000/35: 1 MVA, 35 / 6.3 kV, two windings, uk 6.5 %, Pk 12.2 kW.
//  131 ТМТН-6300/110: 6.3 MVA, 115 / 38.5 (class 35) / 11 kV, uk 10.5 / 17.5 / 6.5 %, Pk 58 kW.
//  308 АОДЦТН-133000/330/220: single-phase units of 133 MVA, classes 330 / 220 / 10.5 kV,
//      uk 9 / 60.4 / 48 %, Pk 290 kW.
}

// Holds one fixture for the whole run. The helpers look the dialog and its widgets up by object
// name on each call, so they reach whatever dialog instance the window holds at that moment.
class TestCalcParamSys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void voltageClassOffersItsTransformers();
    void offerBandIncludesItsEdges();
    void directCurrentHandsBackReactanceAndVoltage();
    void alternatingCurrent_data();
    void alternatingCurrent();
    void refused_data();
    void refused();
    void reopeningPreselectsTheTask();
    void newCalculationEmptiesTheLists();

private:
    CCalcParamSys *dialog() { return f.window().calcParamSys; }
    QComboBox *combo(const char *name) { return dialog()->findChild<QComboBox *>(QLatin1String(name)); }
    QLineEdit *edit(const char *name) { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    void press(const char *button) { dialog()->findChild<QPushButton *>(QLatin1String(button))->click(); }
    // End 1 or 2 picks the page button CalcTransButton1 or CalcTransButton2, which opens the
    // dialog for that end; the window title then names the end.
    void openForEnd(int end)
    {
        f.page()->findChild<QPushButton *>(QStringLiteral("CalcTransButton%1").arg(end))->click();
    }
    // The class is set first because the transformer list is only filled once a class is chosen.
    // The transformer is then picked by the catalogue id stored as item data, not by its text. An
    // id absent from the list makes findData return −1, and setting index −1 leaves nothing
    // selected.
    void choose(const QString &voltageClass, int transformerId)
    {
        combo("Uclass_comboBox")->setCurrentIndex(combo("Uclass_comboBox")->findText(voltageClass));
        combo("Trans_comboBox")->setCurrentIndex(combo("Trans_comboBox")->findData(transformerId));
    }
    InputPageFixture f;
};

// A fixture that fails to start stops the whole run, with its error text as the failure message.
void TestCalcParamSys::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
}

// A dialog the previous test left open is hidden before the reset, so the next openForEnd shows it
// afresh.
void TestCalcParamSys::init()
{
    dialog()->hide();
    f.reset();
}

// Runs after all tests: any slot warning recorded anywhere in the run fails it here.
void TestCalcParamSys::cleanupTestCase()
{
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestCalcParamSys::voltageClassOffersItsTransformers()
{
    openForEnd(1);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Параметры системы подстанции 1"));
    // Freshly opened, no class is chosen and the transformer list stays empty until one is.
    QCOMPARE(combo("Uclass_comboBox")->currentIndex(), -1);
    QCOMPARE(combo("Trans_comboBox")->count(), 0);

    combo("Uclass_comboBox")->setCurrentIndex(combo("Uclass_comboBox")->findText(QStringLiteral("110")));
    // The class is the task's the moment it is chosen; a transformer only by "Рассчитать".
    QCOMPARE(f.window().taskState.uclass1, 4);
    QCOMPARE(f.window().taskState.uclass2, -1);
    // Choosing a class also writes that class's voltage into the system voltage field.
    QCOMPARE(edit("Usys_Edit")->text(), QStringLiteral("110"));
    // The expected count is the catalogue's transformers whose high or medium winding lies within
    // 88 to 132 kV, that is 0.8·110 to 1.2·110. The dialog's list must hold exactly these.
    const int offered = f.db()
                            .scalar(QStringLiteral("SELECT count(*) FROM transformator "
                                                   "WHERE usvn BETWEEN 88 AND 132 OR ussn BETWEEN 88 AND 132"))
                            .toInt();
    QVERIFY(offered > 0);
    QCOMPARE(combo("Trans_comboBox")->count(), offered);
    // An item's text is the name, four spaces and the windings' voltages joined by '/': three of
    // them for a three-winding unit, two for 17.
    QCOMPARE(combo("Trans_comboBox")->itemText(combo("Trans_comboBox")->findData(131)),
             QStringLiteral("ТМТН-6300/110    115/38.5/11"));
    // Transformer 17 has windings of 35 and 6.3 kV, both outside 88 to 132, so it is not offered
    // for 110.
    QCOMPARE(combo("Trans_comboBox")->findData(17), -1);

    combo("Uclass_comboBox")->setCurrentIndex(combo("Uclass_comboBox")->findText(QStringLiteral("35")));
    QCOMPARE(combo("Trans_comboBox")->itemText(combo("Trans_comboBox")->findData(17)),
             QStringLiteral("ТМ-1000/35    35/6.3"));
    // 131 is offered for its medium winding too.
    QVERIFY(combo("Trans_comboBox")->findData(131) >= 0);
    QCOMPARE(f.window().taskState.tr1.id, -1);
    // Images of the main window and of the dialog showing its 35 kV list are written through
    // screenshotPath; nothing is compared against them.
    f.window().grab().save(screenshotPath(QStringLiteral("calcparamsys-main.png")));
    dialog()->grab().save(screenshotPath(QStringLiteral("calcparamsys.png")));
}

void TestCalcParamSys::offerBandIncludesItsEdges()
{
    // Copies of transformer 17 whose high winding lies on, or just beyond, the edges of 35 kV's band.
    const QList<QPair<int, double>> copies = {{9001, 28}, {9002, 42}, {9003, 27.9}, {9004, 42.1}};
    // Each copy clones row 17 through jsonb, replacing only id, usvn and ussn. Setting ussn to 0
    // keeps the medium winding out of the band, so the high winding alone decides.
    for (const auto &copy : copies)
        QVERIFY(f.db().exec(QStringLiteral("INSERT INTO transformator SELECT * FROM jsonb_populate_record("
                                           "NULL::transformator, (SELECT to_jsonb(t) FROM transformator t WHERE id = 17)"
                                           " || jsonb_build_object('id', %1, 'usvn', %2, 'ussn', 0))")
                                .arg(copy.first)
                                .arg(copy.second)));
    openForEnd(1);
    combo("Uclass_comboBox")->setCurrentIndex(combo("Uclass_comboBox")->findText(QStringLiteral("35")));
    QVERIFY(combo("Trans_comboBox")->findData(9001) >= 0);
    QVERIFY(combo("Trans_comboBox")->findData(9002) >= 0);
    QCOMPARE(combo("Trans_comboBox")->findData(9003), -1);
    QCOMPARE(combo("Trans_comboBox")->findData(9004), -1);
    // The copies are deleted so that later tests see only the catalogue's own rows, such as the
    // count compared in voltageClassOffersItsTransformers.
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM transformator WHERE id BETWEEN 9001 AND 9004")));
}

void TestCalcParamSys::directCurrentHandsBackReactanceAndVoltage()
{
    // With direct current the dialog takes its starting reactance and melting voltage from the
    // page, but not the resistance.
    f.chooseType(QStringLiteral("Постоянный ток"));
    f.field("xSys1TextBox")->setText(QStringLiteral("1"));
    f.field("rSys1TextBox")->setText(QStringLiteral("0,2"));
    f.field("Rras1TextBox")->setText(QStringLiteral("0.7"));
    f.field("uLin1TextBox")->setText(QStringLiteral("10,5"));
    openForEnd(1);
    // For direct current both resistance fields are disabled and left empty, so the calculation
    // yields a reactance only.
    QVERIFY(!edit("Rsys_Edit")->isEnabled());
    QVERIFY(!edit("Rras_Edit")->isEnabled());
    QCOMPARE(edit("Rsys_Edit")->text(), QString());
    QCOMPARE(edit("Xsys_Edit")->text(), QStringLiteral("1"));
    // The page's "10,5" arrives written with a decimal point.
    QCOMPARE(edit("Upl_Edit")->text(), QStringLiteral("10.5"));
    choose(QStringLiteral("35"), 17);
    press("SaveButton");
    // A successful calculation raises no message box.
    QVERIFY(f.boxes().seen().isEmpty());
    // S = 1 MVA, Zb = 10 500² / 10⁶ = 110.25 Ohm, k = 10.5 / 35 = 0.3:
    // x = 6.5 % · 110.25 + 1 · 0.3² = 7.25625 Ohm.
    QCOMPARE(edit("Xras_Edit")->text(), QStringLiteral("7.25625"));
    QCOMPARE(edit("Rras_Edit")->text(), QString());
    QCOMPARE(f.window().taskState.tr1.id, 17);
    QCOMPARE(f.window().taskState.tr1.name, QStringLiteral("ТМ-1000/35"));
    press("CancelButton");
    QVERIFY(!dialog()->isVisible());
    // After Cancel the page shows the result and the voltage with a point. Its system reactance
    // becomes 0, since that reactance is now part of Xras1, and the DC-only resistance fields keep
    // what was typed, comma included.
    QCOMPARE(f.field("Xras1TextBox")->text(), QStringLiteral("7.25625"));
    QCOMPARE(f.field("uLin1TextBox")->text(), QStringLiteral("10.5"));
    QCOMPARE(f.field("xSys1TextBox")->text(), QStringLiteral("0"));
    QCOMPARE(f.field("Rras1TextBox")->text(), QStringLiteral("0.7"));
    QCOMPARE(f.field("rSys1TextBox")->text(), QStringLiteral("0,2"));
}

void TestCalcParamSys::alternatingCurrent_data()
{
    // The inputs are typed as text, commas allowed; the results are compared as the dialog prints
    // them.
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("voltageClass");
    QTest::addColumn<int>("transformer");
    QTest::addColumn<QString>("rSys");
    QTest::addColumn<QString>("xSys");
    QTest::addColumn<QString>("uMelt");
    QTest::addColumn<QString>("rResult");
    QTest::addColumn<QString>("xResult");
    // Zb = 10 500² / 10⁶ = 110.25, k² = 0.09: r = 12 200 / 10⁶ · 110.25 + 0.2 · 0.09 = 1.36305.
    QTest::newRow("two windings") << 1 << "35" << 17 << "0,2" << "1" << "10,5" << "1.36305" << "7.25625";
    // Zb = 35 000² / 6.3·10⁶ = 194.444, k² = (35 / 110)² = 0.101240; 35 kV is the
    // medium winding: x = (10.75 − 0.25) % · Zb + 2 k² = 20.6191; r = 58 000 / 6.3·10⁶ · Zb + 0.5 k² = 1.84074.
    QTest::newRow("three windings, medium") << 2 << "110" << 131 << "0.5" << "2" << "35" << "1.84074" << "20.6191";
    // 10 kV lies outside 28 to 42 kV: the low winding. Zb = 15.873, k² = 0.0082645:
    // x = (10.75 + 6.75) % · Zb + 2 k² = 2.79431; r = 0.0092063 · Zb + 0.5 k² = 0.150265.
    QTest::newRow("three windings, low") << 1 << "110" << 131 << "0.5" << "2" << "10" << "0.150265" << "2.79431";
    // The medium winding feeds from 0.8 to 1.2 of its 35 kV, both ends included; beyond them the low one.
    // Zb = U² / 6.3·10⁶, k² = (U / 110)²: x = 10.5 % (medium) or 17.5 % (low) · Zb + 2 k², r = 0.0092063 · Zb + 0.5 k².
    QTest::newRow("medium winding, lower edge") << 1 << "110" << 131 << "0.5" << "2" << "28" << "1.17808" << "13.1963";
    // At 42 kV, exactly 1.2·35, the medium winding still applies: Zb = 42² / 6.3 = 280 and k² =
    // (42 / 110)² = 0.145785, so x = 10.5 %·280 + 2·0.145785 = 29.4 + 0.29157 = 29.6916.
    QTest::newRow("medium winding, upper edge") << 1 << "110" << 131 << "0.5" << "2" << "42" << "2.65067" << "29.6916";
    // 27.5 kV lies below 0.8·35 = 28, so the low winding's 17.5 % applies: Zb = 27.5² / 6.3 =
    // 120.04 and k² = 0.0625, giving x = 21.007 + 0.125 = 21.132 and r = 1.10513 + 0.03125 =
    // 1.13638.
    QTest::newRow("below the medium band") << 1 << "110" << 131 << "0.5" << "2" << "27.5" << "1.13638" << "21.1319";
    // The per-winding shares follow from the pairs' uk 10.5 / 17.5 / 6.5 %: high (10.5 + 17.5 −
    // 6.5) / 2 = 10.75, medium (10.5 + 6.5 − 17.5) / 2 = −0.25, low (17.5 + 6.5 − 10.5) / 2 =
    // 6.75. At 42.5 kV the low winding gives x = 17.5 %·286.706 + 2·0.149277 = 50.4722.
    QTest::newRow("above the medium band") << 1 << "110" << 131 << "0.5" << "2" << "42.5" << "2.71416" << "50.4722";
    // Single-phase units: S = 3 · 133 MVA; Zb = 10 500² / 399·10⁶ = 0.276316, low winding:
    // x = (10.7 + 49.7) % · Zb = 0.166895; r = 290 000 / 399·10⁶ · Zb = 0.000200831.
    QTest::newRow("single-phase bank") << 1 << "330" << 308 << "0" << "0" << "10.5" << "0.000200831" << "0.166895";
}

void TestCalcParamSys::alternatingCurrent()
{
    QFETCH(int, end);
    QFETCH(QString, voltageClass);
    QFETCH(int, transformer);
    QFETCH(QString, rSys);
    QFETCH(QString, xSys);
    QFETCH(QString, uMelt);
    QFETCH(QString, rResult);
    QFETCH(QString, xResult);
    f.chooseType(QStringLiteral("Переменный ток"));
    openForEnd(end);
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Параметры системы подстанции %1").arg(end));
    // Alternating current enables the resistance field that direct current leaves disabled.
    QVERIFY(edit("Rsys_Edit")->isEnabled());
    choose(voltageClass, transformer);
    edit("Rsys_Edit")->setText(rSys);
    edit("Xsys_Edit")->setText(xSys);
    edit("Upl_Edit")->setText(uMelt);
    press("SaveButton");
    QVERIFY(f.boxes().seen().isEmpty());
    QCOMPARE(edit("Rras_Edit")->text(), rResult);
    QCOMPARE(edit("Xras_Edit")->text(), xResult);
    // A successful calculation makes the chosen transformer the task's for that end, tr1 or tr2.
    QCOMPARE((end == 1 ? f.window().taskState.tr1 : f.window().taskState.tr2).id, transformer);
    // Closed by its frame: the results come back all the same.
    dialog()->close();
    // The page takes both results, its system resistance becomes 0 and the melting voltage comes
    // back with a point. The replace changes only the fetched copy of uMelt.
    QCOMPARE(f.field(QStringLiteral("Rras%1TextBox").arg(end))->text(), rResult);
    QCOMPARE(f.field(QStringLiteral("Xras%1TextBox").arg(end))->text(), xResult);
    QCOMPARE(f.field(QStringLiteral("rSys%1TextBox").arg(end))->text(), QStringLiteral("0"));
    QCOMPARE(f.field(QStringLiteral("uLin%1TextBox").arg(end))->text(), uMelt.replace(QLatin1Char(','), QLatin1Char('.')));
}

void TestCalcParamSys::refused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("transformer");
    QTest::addColumn<QString>("thenClass"); // chosen after the transformer; empty for none
    // Each row overwrites one field after valid values are in place. The rows that type a valid 10
    // kV are refused for their transformer or their class instead.
    QTest::newRow("system voltage 0") << "Usys_Edit" << "0" << 17 << "";
    QTest::newRow("melting voltage 0") << "Upl_Edit" << "0" << 17 << "";
    QTest::newRow("system reactance empty") << "Xsys_Edit" << "" << 17 << "";
    QTest::newRow("system resistance empty") << "Rsys_Edit" << "" << 17 << "";
    QTest::newRow("no transformer") << "Upl_Edit" << "10" << 0 << "";
    // The 6 kV class offers no transformer; the item chosen in the 35 kV list is gone.
    QTest::newRow("class without transformers") << "Upl_Edit" << "10" << 17 << "6";
    // Squaring 1e308 exceeds the double range of about 1.8e308, so no finite result can come out.
    QTest::newRow("result beyond any number") << "Upl_Edit" << "1e308" << 17 << "";
    // Row 2 is given a rated power of 0 by refused(), which leaves Zb = U² / S with a zero
    // divisor.
    QTest::newRow("rated power 0") << "Upl_Edit" << "10" << 2 << "";
}

void TestCalcParamSys::refused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, transformer);
    QFETCH(QString, thenClass);
    // ТМ-160/35 (id 2) stands in for a catalogue row without a rated power.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE transformator SET snom = %1 WHERE id = 2")
                            .arg(transformer == 2 ? QStringLiteral("0") : QStringLiteral("0.16"))));
    f.chooseType(QStringLiteral("Переменный ток"));
    // Xras1 is preset to 4.5 so that the end of the test can show a refused calculation leaves the
    // page untouched.
    f.field("Xras1TextBox")->setText(QStringLiteral("4.5"));
    openForEnd(1);
    choose(QStringLiteral("35"), transformer);
    edit("Rsys_Edit")->setText(QStringLiteral("0.1"));
    edit("Xsys_Edit")->setText(QStringLiteral("1"));
    edit("Upl_Edit")->setText(QStringLiteral("10"));
    // Choosing another class after the transformer empties the list, so the earlier choice no
    // longer counts.
    if (!thenClass.isEmpty()) {
        combo("Uclass_comboBox")->setCurrentIndex(combo("Uclass_comboBox")->findText(thenClass));
        QCOMPARE(combo("Trans_comboBox")->count(), 0);
    }
    edit(field.toLatin1().constData())->setText(text);
    press("SaveButton");
    // Whatever the cause, the refusal is the same single box with the generic form-filling error.
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(f.boxes().seen().first().text, QStringLiteral("Ошибка в заполнении полей"));
    QCOMPARE(edit("Xras_Edit")->text(), QString());
    // calculated stays 0 and tr1 stays −1: a refused calculation records neither a result nor a
    // transformer.
    QCOMPARE(dialog()->calculated, 0);
    QCOMPARE(f.window().taskState.tr1.id, -1);
    press("CancelButton");
    QCOMPARE(f.field("Xras1TextBox")->text(), QStringLiteral("4.5"));
}

void TestCalcParamSys::reopeningPreselectsTheTask()
{
    f.chooseType(QStringLiteral("Переменный ток"));
    openForEnd(1);
    choose(QStringLiteral("110"), 131);
    edit("Rsys_Edit")->setText(QStringLiteral("0.5"));
    edit("Xsys_Edit")->setText(QStringLiteral("2"));
    edit("Upl_Edit")->setText(QStringLiteral("35"));
    press("SaveButton");
    press("CancelButton");
    // 20.6191 is the medium-winding result worked out in alternatingCurrent_data for these same
    // inputs.
    QCOMPARE(f.field("Xras1TextBox")->text(), QStringLiteral("20.6191"));

    // Another class is chosen, then the window is closed without a calculation.
    f.field("Xras1TextBox")->setText(QStringLiteral("3"));
    // On reopening, the task's class and transformer are chosen again, but the result field starts
    // empty and nothing counts as calculated.
    openForEnd(1);
    QCOMPARE(combo("Uclass_comboBox")->currentText(), QStringLiteral("110"));
    QCOMPARE(combo("Trans_comboBox")->currentData().toInt(), 131);
    QCOMPARE(edit("Xras_Edit")->text(), QString());
    QCOMPARE(dialog()->calculated, 0);
    press("CancelButton");
    // Cancel without a calculation leaves the page's 3 in place.
    QCOMPARE(f.field("Xras1TextBox")->text(), QStringLiteral("3"));

    // The task's transformer wins over the item chosen last.
    f.window().taskState.uclass1 = 3;
    f.window().taskState.tr1 = cachedTransformer(f.window().config->transformators, 17);
    openForEnd(1);
    QCOMPARE(combo("Uclass_comboBox")->currentText(), QStringLiteral("35"));
    QCOMPARE(combo("Trans_comboBox")->currentData().toInt(), 17);
    dialog()->close();

    // The first class of the list, the lowest voltage, is chosen too, with its voltage.
    const QStringList first = f.db()
                                  .rows(QStringLiteral("SELECT vlt_id, name FROM VOLTAGE "
                                                       "ORDER BY CAST(name AS double precision) LIMIT 1"))
                                  .value(0)
                                  .split('|');
    QCOMPARE(first.size(), 2);
    f.window().taskState.uclass1 = first[0].toInt();
    openForEnd(1);
    // That class is the combo's first item, and its name is written into the system voltage field.
    QCOMPARE(combo("Uclass_comboBox")->currentIndex(), 0);
    QCOMPARE(edit("Usys_Edit")->text(), first[1]);
    dialog()->close();
}

void TestCalcParamSys::newCalculationEmptiesTheLists()
{
    // End 2 is used here, so uclass2 is the task value that the new calculation must clear.
    openForEnd(2);
    choose(QStringLiteral("35"), 17);
    press("CancelButton");
    // newCalculation empties both lists and resets the dialog's remembered class and transformer
    // indices.
    f.window().newCalculation();
    QCOMPARE(combo("Uclass_comboBox")->count(), 0);
    QCOMPARE(combo("Trans_comboBox")->count(), 0);
    QCOMPARE(dialog()->voltageIndex, -1);
    QCOMPARE(dialog()->transformerIndex, -1);
    QCOMPARE(f.window().taskState.uclass2, -1);
    // Opened afresh nothing is chosen.
    openForEnd(2);
    QCOMPARE(combo("Uclass_comboBox")->currentIndex(), -1);
    // With no class chosen the system voltage field shows 0.
    QCOMPARE(edit("Usys_Edit")->text(), QStringLiteral("0"));
    dialog()->close();
}

QTEST_MAIN(TestCalcParamSys)
#include "tst_calcparamsys.moc"
