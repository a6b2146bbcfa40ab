/*
 * Tests how the input task survives between sessions in temporary.xml under the app-data location.
 * Each test composes a task on one shared input-page fixture, then writes the file by running the
 * main window's close handling. It reads the file back by logging in again or by calling
 * restoreSessionState directly, and checks lines, segments, fields, schemes, towers and
 * transformers. The fixture starts once for the class; before each test it is reset, saveOnExit is
 * set to 0 and the file is removed, so no test inherits saved state. Hand-written files from
 * stateFile cover truncated XML, deleted towers, lines of another network and a statement in the
 * line id.
 */
#include "data/CurrentUser.h"
#include "tests/input/TaskPanelHelpers.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

namespace {
// The segment count of 3 checked after each restore comes from this line.
const int line4 = 4; // segments 7, 8 and 25 of wire types 1, 2 and 24

// Every test reads, writes and removes this one path, resolved by QStandardPaths for the running
// application.
QString statePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/temporary.xml");
}

void writeState(const QByteArray &content)
{
    // The app-data folder may not exist yet in a clean test environment, so it is created before
    // the file is opened.
    QDir().mkpath(QFileInfo(statePath()).path());
    QFile file(statePath());
    // A failing QVERIFY returns only from this helper, so the calling test goes on and fails at
    // its own later checks.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A file of one segment of line lineText with the given tower, otherwise empty.
QByteArray stateFile(const QString &lineText, const QString &tower = QStringLiteral("0"))
{
    // Both placeholders are filled in one arg call, so a line text that itself contains "%2" is
    // not expanded again. The Opora_* values 7, 8 and 9.5 are the tower sides the fallback test
    // expects, and xSys1TextBox is written with a decimal comma.
    return QStringLiteral("<?xml version=\"1.0\"?><NewDataSet><l_segment><t_w_id>1</t_w_id><l_s_id>7</l_s_id>"
                          "<v>3</v><Ang>30</Ang><Lgu>2</Lgu><bg>1</bg><gamma>0.9</gamma><Tv>-2</Tv></l_segment>"
                          "<Data><NameScheme>c3FKz</NameScheme><SelectedLineId>%1</SelectedLineId>"
                          "<TYPE_Opory>%2</TYPE_Opory><Opora_AB>7</Opora_AB><Opora_BC>8</Opora_BC>"
                          "<Opora_CA>9.5</Opora_CA><xSys1TextBox>2,5</xSys1TextBox></Data>"
                          "<Scheme><SchemeId>13</SchemeId></Scheme></NewDataSet>")
        .arg(lineText, tower)
        .toUtf8();
}
} // namespace

class TestSessionState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void roundTrip_data();
    void roundTrip();
    void closeKeepsOrDeletes_data();
    void closeKeepsOrDeletes();
    void missingOrGarbledFile();
    void deletedTowerFallsBackToTheFile();
    void lineOfAnotherNetworkRestoresNothing();
    void statementInTheLineId();

private:
    // The close sequence, without closing the window the test goes on with.
    void closeWindow()
    {
        // Sending the close event directly runs the window's close handling without
        // QWidget::close, which would hide the window.
        QCloseEvent event;
        QApplication::sendEvent(&f.window(), &event);
    }
    // A fresh login of the same user, as the next start would run it.
    void logInAgain()
    {
        // Starts a new calculation and then presses the config window's button. roundTrip relies
        // on this pair to read back the file that closeWindow wrote.
        f.window().newCalculation();
        f.window().config->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    }
    InputPageFixture f;
};

void TestSessionState::initTestCase()
{
    // Removed before the fixture starts, so startup finds no file left from an earlier run.
    QFile::remove(statePath());
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestSessionState::init()
{
    f.reset();
    // With saveOnExit at 0, a close saves without asking, as the "0 saves" row shows; tests that
    // need another mode set it themselves.
    f.window().config->saveOnExit = 0;
    QFile::remove(statePath());
}

void TestSessionState::cleanupTestCase()
{
    QFile::remove(statePath());
    // Warnings collected over every test in the class are checked once here, so any of them fails
    // the run.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestSessionState::roundTrip_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("one scheme with a catalogue tower") << "single";
    QTest::newRow("automatic set") << "auto";
    QTest::newRow("combined pair") << "combo";
}

// A composed task survives a close and the next login.
void TestSessionState::roundTrip()
{
    QFETCH(QString, choice);
    MainWindow &w = f.window();
    panel::chooseLine(f, line4);
    CschemeSlipTabPage *scheme = w.schemePage;
    if (choice == QLatin1String("single")) {
        f.chooseType(QStringLiteral("Переменный ток"));
        scheme->selectScheme(13); // "c3FKz"
        scheme->setOporaIndex(panel::schemeCombo(f, "OporaComboBox")->findText(QStringLiteral("П110-5")));
    } else {
        f.chooseType(QStringLiteral("Постоянный ток"));
        scheme->setSchemeIndex(choice == QLatin1String("auto") ? 0 : 1);
        // Scheme 9 is always marked automatic. Scheme 22 is marked automatic or combined depending
        // on the row, so both kinds of mark get a round trip.
        for (SchemeRec &each : scheme->offeredSchemes) {
            if (each.scheme_id == 9)
                each.autoSelected = 1;
            if (each.scheme_id == 22)
                (choice == QLatin1String("auto") ? each.autoSelected : each.comboSelected) = 1;
        }
    }
    TaskSegment &first = panel::page(f)->segments[0];
    // Every segment value differs from the file's defaults, so each restored cell shows it came
    // from this task.
    first.Vv = 7;
    first.Ang = 30;
    first.Lgu = 3.5;
    first.bg = 1.25;
    first.gamma = 0.8;
    first.T = -12;
    CsettingsTabPage *settings = f.page();
    settings->setFieldText(QStringLiteral("xSys1TextBox"), QStringLiteral("1,5"));
    // Comes back as "1.23457e+06", six significant digits, while "1,5" comes back as "1.5".
    settings->setFieldText(QStringLiteral("xSys2TextBox"), QStringLiteral("1234567"));
    settings->setFieldText(QStringLiteral("rSys1TextBox"), QString());
    settings->setFieldText(QStringLiteral("uLin2TextBox"), QStringLiteral("0.10"));
    settings->setFieldText(QStringLiteral("L_TextBox"), QStringLiteral("250"));
    for (int row = 0; row < 3; ++row) {
        // Rows 0 to 2 get 0.40, 0.41 and 0.42, which come back with five decimals as "0.40000" to
        // "0.42000".
        w.taskState.xydValue = 0.4 + row * 0.01;
        settings->setXyd(row);
    }
    w.config->loadTransformators();
    w.taskState.tr1 = cachedTransformer(w.config->transformators, 2);
    // An id missing from the catalogue is expected back as -1, while tr1 comes back by its
    // catalogue name.
    w.taskState.tr2.id = 9999; // not in the catalogue
    w.taskState.uclass1 = 4;

    closeWindow();
    // The file must exist before the new login, or the checks below would only see what is still
    // in memory.
    QVERIFY(QFile::exists(statePath()));
    logInAgain();

    QCOMPARE(w.chosenLineId(), line4);
    QCOMPARE(panel::page(f)->comboText(QStringLiteral("lineComboBox")), QStringLiteral("Восточная-Западная 220 кВ"));
    QCOMPARE(panel::page(f)->comboText(QStringLiteral("oneSubstationComboBox")), QStringLiteral("Восточная"));
    QCOMPARE(panel::page(f)->segments.size(), 3);
    // Temperature, wind, angle, iced length, share of 11.67 km, thickness, ice weight.
    QCOMPARE(panel::cell(f, 0, 5), QStringLiteral("-12"));
    QCOMPARE(panel::cell(f, 0, 6), QStringLiteral("7"));
    QCOMPARE(panel::cell(f, 0, 7), QStringLiteral("30"));
    QCOMPARE(panel::cell(f, 0, 8), QStringLiteral("3.5"));
    QCOMPARE(panel::cell(f, 0, 10), QStringLiteral("1.25"));
    QCOMPARE(panel::cell(f, 0, 11), QStringLiteral("0.8"));
    QCOMPARE(f.cell(0, 4), QStringLiteral("0.40000"));
    QCOMPARE(f.cell(1, 4), QStringLiteral("0.41000"));
    QCOMPARE(f.cell(2, 4), QStringLiteral("0.42000"));
    QCOMPARE(settings->fieldText(QStringLiteral("xSys1TextBox")), QStringLiteral("1.5"));
    QCOMPARE(settings->fieldText(QStringLiteral("xSys2TextBox")), QStringLiteral("1.23457e+06"));
    QCOMPARE(settings->fieldText(QStringLiteral("uLin2TextBox")), QStringLiteral("0.1"));
    QCOMPARE(settings->fieldText(QStringLiteral("L_TextBox")), QStringLiteral("250"));
    QCOMPARE(w.taskState.tr1.name, QStringLiteral("ТМ-160/35"));
    QCOMPARE(w.taskState.tr2.id, -1);
    QCOMPARE(w.taskState.uclass1, 4);

    if (choice == QLatin1String("single")) {
        QCOMPARE(w.taskState.schemeKey, QStringLiteral("c3FKz"));
        QCOMPARE(panel::schemeCombo(f, "schemeComboBox")->currentText(), QStringLiteral("3-х фазное КЗ"));
        QCOMPARE(w.taskState.tower.id, 3);
        QCOMPARE(panel::schemeCombo(f, "OporaComboBox")->currentText(), QStringLiteral("П110-5"));
        // Fields the scheme does not use come back as "0".
        QCOMPARE(settings->fieldText(QStringLiteral("rSys1TextBox")), QStringLiteral("0"));
    } else if (choice == QLatin1String("auto")) {
        QCOMPARE(w.taskState.schemeKey, QStringLiteral("cAuto_DC"));
        QCOMPARE(panel::schemeCombo(f, "schemeComboBox")->currentIndex(), 0);
        QCOMPARE(panel::markedSchemes(f, &SchemeRec::autoSelected), (QStringList{"9", "22"}));
    } else {
        QCOMPARE(w.taskState.schemeKey, QStringLiteral("cCombo_DC"));
        QCOMPARE(panel::schemeCombo(f, "schemeComboBox")->currentIndex(), 1);
        QCOMPARE(w.taskState.pairSchemes[0].scheme_id, 9);
        QCOMPARE(w.taskState.pairSchemes[1].scheme_id, 22);
        QCOMPARE(panel::markedSchemes(f, &SchemeRec::autoSelected), QStringList{"9"});
        QCOMPARE(panel::markedSchemes(f, &SchemeRec::comboSelected), QStringList{"22"});
        QCOMPARE(settings->schemeTitle, QStringLiteral("Комбинированная плавка  Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС + "
                                                       "Фаза-2фазы 1ВУ со стороны 1ПС"));
    }
}

void TestSessionState::closeKeepsOrDeletes_data()
{
    QTest::addColumn<bool>("segments");
    QTest::addColumn<int>("saveOnExit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("kept");
    // saveOnExit 0 keeps the file without asking; 2 asks, keeps it on Yes and deletes it on No; 1
    // deletes it without asking; a task with no segments deletes it whatever the mode.
    QTest::newRow("0 saves") << true << 0 << int(QMessageBox::NoButton) << false << true;
    QTest::newRow("2, Yes saves") << true << 2 << int(QMessageBox::Yes) << true << true;
    QTest::newRow("2, No deletes") << true << 2 << int(QMessageBox::No) << true << false;
    QTest::newRow("1 deletes") << true << 1 << int(QMessageBox::NoButton) << false << false;
    QTest::newRow("no segments delete") << false << 0 << int(QMessageBox::NoButton) << false << false;
}

void TestSessionState::closeKeepsOrDeletes()
{
    QFETCH(bool, segments);
    QFETCH(int, saveOnExit);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, kept);
    // A short placeholder is written first. A kept file must then exceed 100 bytes, which
    // "<NewDataSet/>" does not, so "kept" also means the file was rewritten.
    writeState("<NewDataSet/>");
    if (segments)
        panel::chooseLine(f, line4);
    f.window().config->saveOnExit = saveOnExit;
    // An answer is queued only for rows that expect the question.
    if (answer != QMessageBox::NoButton)
        f.boxes().answer(QMessageBox::StandardButton(answer));
    closeWindow();
    QCOMPARE(f.boxes().sawText(QStringLiteral("Сохранить данные?")), asked);
    QCOMPARE(QFile::exists(statePath()), kept);
    if (kept)
        QVERIFY(QFile(statePath()).size() > 100);
}

void TestSessionState::missingOrGarbledFile()
{
    // With no file, restore reports false, and clearing a state file that does not exist must
    // leave none behind.
    QVERIFY(!f.window().restoreSessionState());
    f.window().clearSessionState();
    QVERIFY(!QFile::exists(statePath()));

    panel::chooseLine(f, line4);
    f.page()->setFieldText(QStringLiteral("xSys1TextBox"), QStringLiteral("5"));
    // The first 200 bytes cut the XML off part way. Restore still reports true, yet the line, the
    // field "5" and the three segments set beforehand must stay as they were.
    writeState(stateFile(QStringLiteral("5")).left(200));
    QVERIFY(f.window().restoreSessionState());
    QCOMPARE(f.window().chosenLineId(), line4);
    QCOMPARE(f.page()->fieldText(QStringLiteral("xSys1TextBox")), QStringLiteral("5"));
    QCOMPARE(panel::page(f)->segments.size(), 3);
}

void TestSessionState::deletedTowerFallsBackToTheFile()
{
    // Adds a catalogue tower with id 900 so the first restore can take its sides (ab 1.0) from the
    // table rather than from the file.
    QVERIFY(f.db().exec(QStringLiteral("INSERT INTO opory (id, delrecord_id, name, us_id, cep, ab, bc, ca, a0, b0, "
                                       "c0, hab, hac) VALUES (900, 0, 'Снесенная', 5, 1, 1, 2, 3, 0, 0, 0, 0, 0)")));
    writeState(stateFile(QStringLiteral("4"), QStringLiteral("900")));
    QVERIFY(f.window().restoreSessionState());
    QCOMPARE(f.window().taskState.tower.id, 900);
    QCOMPARE(f.window().taskState.tower.ab, 1.0);

    // The reset clears the page, while the file written earlier stays on disk for the second
    // restore.
    f.reset();
    QVERIFY(f.db().exec(QStringLiteral("DELETE FROM opory WHERE id = 900")));
    QVERIFY(f.window().restoreSessionState());
    const OporaRec &tower = f.window().taskState.tower;
    // With tower 900 gone, restore uses the file's sides 7, 8 and 9.5 under id 0, the tower combo
    // goes to index 0, and xSys1TextBox (written as "2,5") comes back "0".
    QCOMPARE(tower.id, 0);
    QCOMPARE(tower.ab, 7.0);
    QCOMPARE(tower.bc, 8.0);
    QCOMPARE(tower.ca, 9.5);
    QCOMPARE(panel::schemeCombo(f, "OporaComboBox")->currentIndex(), 0);
    QCOMPARE(f.page()->fieldText(QStringLiteral("xSys1TextBox")), QStringLiteral("0"));
}

// All users of one desktop account share the file; a user bound to a network
// gets nothing of a line outside it.
void TestSessionState::lineOfAnotherNetworkRestoresNothing()
{
    // Builds a network, a substation in it and a line on that substation; each RETURNING gives the
    // id the next insert needs.
    const QString network = f.db().scalar(QStringLiteral("INSERT INTO STATION (name) VALUES ('Соседняя сеть') "
                                                         "RETURNING id"));
    const QString substation = f.db().scalar(
        QStringLiteral("INSERT INTO SUBSTATION (name, bs_id) VALUES ('Чужая', %1) RETURNING sbs_id").arg(network));
    const QString line = f.db().scalar(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) "
                                                      "VALUES ('Чужая линия', %1, 0, 4) RETURNING l_id")
                                           .arg(substation));
    writeState(stateFile(line));
    f.window().setChosenLineId(0);
    // Binds the user to network 1, to which the new line does not belong.
    g_userStationId = 1;
    const bool restored = f.window().restoreSessionState();
    // Reset before any check, because a failing QVERIFY returns at once and would leave the global
    // set for later tests.
    g_userStationId = 0;
    QVERIFY(!restored);
    QCOMPARE(f.window().chosenLineId(), 0);
    QCOMPARE(f.window().taskState.schemeKey, QString());

    // The same file restores for a user of every network.
    QVERIFY(f.window().restoreSessionState());
    QCOMPARE(f.window().chosenLineId(), line.toInt());
}

void TestSessionState::statementInTheLineId()
{
    const QString lines = f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE"));
    // The line id holds an SQL statement. The LINE count must not change, no line may be chosen
    // and no segments may load, while restore still reports true.
    writeState(stateFile(QStringLiteral("4;DROP TABLE LINE")));
    QVERIFY(f.window().restoreSessionState());
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM LINE")), lines);
    QCOMPARE(f.window().chosenLineId(), 0);
    QVERIFY(panel::page(f)->segments.isEmpty());
}

QTEST_MAIN(TestSessionState)
#include "tst_sessionstate.moc"
