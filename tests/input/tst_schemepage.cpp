/*
 * Tests the scheme page of the main window: which scheme types and schemes it offers for a chosen
 * line, how the rectifier option narrows them, the tower choice shown for alternating current, and
 * what a scheme choice passes on to the task state, the settings page, the picture and the
 * journal. Each test begins with f.reset() and a schemeKey of "previous", so a test can tell
 * whether a step wrote a new key. Most tests follow one order: useLine picks a line and reloads
 * its segments, f.chooseType selects a type by its text, and chooseScheme selects a scheme by its
 * key. initTestCase copies the scheme pictures into Image/Schemes in the working directory, and
 * the shown pictures are compared against those files.
 */
#include "input/CschemeSlipTabPage.h"
#include "tests/input/InputPageFixture.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace {
// These are the texts the type combo shows; tests pick types by them.
const QString directCurrent = QStringLiteral("Постоянный ток");
const QString alternatingCurrent = QStringLiteral("Переменный ток");
const QString protectionWire = QStringLiteral("Трос");
// Text of the first tower entry, which carries data 0 and stands for tower distances given by
// hand.
const QString manualTower = QStringLiteral("Ручной выбор параметров опоры");

// The seeded scheme lists, by numPosition.
const QStringList directCurrentKeys = {"cAuto_DC", "cCombo_DC", "cF_F10",   "cF_F20",   "cF_F11",
                                       "cF_2F10",  "cF_2F20",   "cF_2F11",  "cF_F22",   "cF_FZ10",
                                       "cF_FZ11",  "cF_2F22",   "cF_2FZ10", "cF_2FZ11", "cF_Z10"};
// Each list's order is the order of offeredSchemes and of the scheme combo rows.
const QStringList alternatingCurrentKeys = {"cCombo_AC", "c3FKz", "c2FKz", "cF_ZY", "cF_ZD",
                                            "c3F_ZY",    "c3F_ZD", "cZmY", "cZmD",  "cVstr"};
// With the rectifier option, only cTTD, cTZD and c2TZD of these are offered, as
// offeredSchemes_data expects.
const QStringList protectionWireKeys = {"cTTD", "cTZD", "c2TZD", "cTTW", "cTZW", "c2TZW", "cTZW_UF", "c2TZW_UF"};

// Tip expected when a grey scheme row is highlighted; toolTipFollowsTheRow compares the shown tip
// to it exactly.
const QString unlistedTip = QStringLiteral(
    "СПГ, выделенные серым цветом не включены в перечень СПГ, содержащихся в приложениях №3-№5 к "
    "\"Требованиям по плавке гололеда на проводах и грозозащитных тросах линий электропередачи\", утв. "
    "Приказом Минэнерго России от 19 декабря 2018 г. N 1185.");

// Lines of the seeded network: 4 of ordinary wires, 6 of protection wires.
const int ordinaryLine = 4;
// These ids reach setChosenLineId through useLine.
const int protectionWireLine = 6;

// Specific reactance of line 4 (d 2.41, 2.45, 2.4 cm, one wire per phase), worked by hand:
//  manual tower 9.0 / 5.39 / 8.6: Dср = 7.47124 m, x = 0.144 · lg(200 · Dср / d) + 0.016.
const QStringList line4ManualTower = {"0.41811", "0.41708", "0.41837"};
//  tower П110-1, 5.65685 / 6.1 / 4.51774: Dср = (155.893)^(1/3) = 5.38198 m;
//  200 · 5.38198 / 2.41 = 446.63, lg = 2.64997, · 0.144 = 0.38159, + 0.016 = 0.39759.
const QStringList line4TowerP1101 = {"0.39759", "0.39656", "0.39785"};
} // namespace

// offeredKeys reads the scheme names from the page's offeredSchemes, so its indexes line up with
// the rows of the scheme combo.
class TestSchemePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void formAndPicture();
    void offeredTypes_data();
    void offeredTypes();
    void offeredSchemes_data();
    void offeredSchemes();
    void unlistedSchemesAreGrey();
    void toolTipFollowsTheRow_data();
    void toolTipFollowsTheRow();
    void alternatingCurrentOffersTowers();
    void catalogueTowerAppliesTheScheme();
    void schemeChoiceReachesTaskAndSettings();
    void pictureOnlyFromTheSchemesFolder_data();
    void pictureOnlyFromTheSchemesFolder();
    void compositeEntriesStartEmpty_data();
    void compositeEntriesStartEmpty();
    void selectSchemeById_data();
    void selectSchemeById();
    void rectifierOptionStartsAgain();
    void alternatingCurrentRefusedWithRectifier();
    void newCalculationResetsThePage();
    void accessByObjectName();

private:
    CschemeSlipTabPage *scheme() { return f.window().schemePage; }
    QComboBox *combo(const char *name) { return scheme()->findChild<QComboBox *>(QLatin1String(name)); }
    QLabel *picture() { return scheme()->findChild<QLabel *>(QStringLiteral("sheme_img")); }
    bool towerRowShown()
    {
        // The tower row counts as shown only when both the combo and its label are visible
        // relative to the page, so the result does not depend on whether the main window is on
        // screen.
        return combo("OporaComboBox")->isVisibleTo(scheme())
               && scheme()->findChild<QLabel *>(QStringLiteral("label_4"))->isVisibleTo(scheme());
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    QStringList offeredKeys()
    {
        QStringList keys;
        for (const SchemeRec &each : scheme()->offeredSchemes)
            keys << each.name;
        return keys;
    }
    void useLine(int lineId)
    {
        // Segments are reloaded after the line id is set, so later type and scheme choices and the
        // segment table work from that line.
        f.window().setChosenLineId(lineId);
        f.page()->loadSegments();
    }
    // An unknown key gives index -1, which is passed to setSchemeIndex unchanged.
    void chooseScheme(const QString &key) { scheme()->setSchemeIndex(offeredKeys().indexOf(key)); }
    // The picture file of a scheme as installed in the working directory.
    static QImage installedPicture(const QString &key)
    {
        // Converting to ARGB32 keeps a pixel comparison from failing on image format alone; a
        // missing file gives a null image.
        return QImage(QStringLiteral("Image/Schemes/%1.png").arg(key)).convertToFormat(QImage::Format_ARGB32);
    }
    QImage shownPicture()
    {
        // A label without a pixmap yields a null image, which the tests take to mean no picture is
        // shown.
        return picture()->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    InputPageFixture f;
};

void TestSchemePage::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    // The working directory gets the program's scheme pictures, as scripts/run installs them.
    QVERIFY(QDir().mkpath(QStringLiteral("Image/Schemes")));
    const QDir source(QStringLiteral(VINTARO_SOURCE_DIR "/resources/schemes"));
    // Only .png files are copied, under their own names, so a scheme's picture is
    // Image/Schemes/<key>.png, as installedPicture expects.
    for (const QString &name : source.entryList({QStringLiteral("*.png")}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), QStringLiteral("Image/Schemes/") + name));
}

void TestSchemePage::init()
{
    f.reset();
    // No scheme has this key, so if schemeKey still reads "previous" after a step, that step did
    // not write it.
    f.window().taskState.schemeKey = QStringLiteral("previous");
}

void TestSchemePage::cleanupTestCase()
{
    // An empty list here means no slot warning was seen by any test.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void TestSchemePage::formAndPicture()
{
    // pushButton_2 on the main window brings up the scheme page.
    f.window().findChild<QPushButton *>(QStringLiteral("pushButton_2"))->click();
    QVERIFY(scheme()->isVisible());
    const QList<QPair<QString, QString>> captions = {
        {"UPGCheckBox", "Плавка с использованием управляемых выпрямительных установок"},
        {"label_2", "Тип схемы:"},
        {"label_3", "Схема:"},
        {"label_4", "Тип опоры:"},
        {"label", "Изображение:"}};
    for (const auto &caption : captions) {
        QObject *widget = scheme()->findChild<QObject *>(caption.first);
        QVERIFY2(widget, qPrintable(caption.first));
        // Captions are read through the text property, so labels and the check box share one loop.
        QCOMPARE(widget->property("text").toString(), caption.second);
    }
    // The 15 visible items match the 15 direct current schemes, so that list needs no scrolling.
    QCOMPARE(combo("schemeComboBox")->maxVisibleItems(), 15);
    // Before any line or type is chosen, the tower row is hidden and the rectifier option is
    // unchecked.
    QVERIFY(!towerRowShown());
    QVERIFY(!scheme()->isUpgChecked(QStringLiteral("UPGCheckBox")));

    useLine(ordinaryLine);
    f.chooseType(alternatingCurrent);
    chooseScheme(QStringLiteral("cZmY"));
    // A scheme with its own picture fills the label, which the screenshot then shows.
    QVERIFY(!shownPicture().isNull());
    f.window().grab().save(screenshotPath(QStringLiteral("scheme-page.png")));
}

void TestSchemePage::offeredTypes_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("rectifier");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("ids");
    // An ordinary line offers both current types, ids 1 and 2; the rectifier option takes
    // alternating current away.
    QTest::newRow("ordinary line") << ordinaryLine << false << QStringList{directCurrent, alternatingCurrent}
                                   << QList<int>{1, 2};
    QTest::newRow("ordinary line, rectifier units") << ordinaryLine << true << QStringList{directCurrent}
                                                    << QList<int>{1};
    // A line of protection wires offers only the wire type, id 3, with or without the option.
    QTest::newRow("protection wires") << protectionWireLine << false << QStringList{protectionWire}
                                      << QList<int>{3};
    QTest::newRow("protection wires, rectifier units") << protectionWireLine << true
                                                       << QStringList{protectionWire} << QList<int>{3};
}

void TestSchemePage::offeredTypes()
{
    QFETCH(int, line);
    QFETCH(bool, rectifier);
    QFETCH(QStringList, types);
    QFETCH(QList<int>, ids);
    useLine(line);
    // journalMark records the journal's position, so journalSince returns only the lines written
    // after it.
    const int mark = f.journalMark();
    if (rectifier)
        scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    // The combo texts and the record names of offeredTypes must agree in order.
    scheme()->fillTypeScheme();
    QCOMPARE(items(combo("typeschemeComboBox")), types);
    QList<int> offeredIds;
    QStringList offeredNames;
    for (const TypeSchemeRec &each : scheme()->offeredTypes) {
        offeredIds << each.t_sc_id;
        offeredNames << each.name;
    }
    QCOMPARE(offeredIds, ids);
    QCOMPARE(offeredNames, types);
    // Offered, not chosen.
    QCOMPARE(combo("typeschemeComboBox")->currentIndex(), -1);
    QCOMPARE(combo("schemeComboBox")->count(), 0);
    // Filling the list of types writes nothing to the journal.
    QCOMPARE(f.journalSince(mark), QStringList());
}

void TestSchemePage::offeredSchemes_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("rectifier");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("direct current") << ordinaryLine << false << directCurrent << directCurrentKeys;
    QTest::newRow("direct current, rectifier units") << ordinaryLine << true << directCurrent << directCurrentKeys;
    QTest::newRow("alternating current") << ordinaryLine << false << alternatingCurrent << alternatingCurrentKeys;
    QTest::newRow("protection wires") << protectionWireLine << false << protectionWire << protectionWireKeys;
    QTest::newRow("protection wires, rectifier units")
        << protectionWireLine << true << protectionWire << QStringList{"cTTD", "cTZD", "c2TZD"};
}

void TestSchemePage::offeredSchemes()
{
    QFETCH(int, line);
    QFETCH(bool, rectifier);
    QFETCH(QString, type);
    QFETCH(QStringList, keys);
    useLine(line);
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), rectifier);
    TaskState &task = f.window().taskState;
    // A combined pair is planted before the type is chosen, to show that choosing a type resets
    // both scheme ids to -1.
    task.pairSchemes[0].scheme_id = 13;
    task.pairSchemes[1].scheme_id = 21;
    f.chooseType(type);
    QCOMPARE(combo("typeschemeComboBox")->currentText(), type);
    QCOMPARE(offeredKeys(), keys);
    QStringList descriptions;
    for (const SchemeRec &each : scheme()->offeredSchemes) {
        descriptions << each.description;
        // Every offered scheme starts with both selection flags at 0.
        QCOMPARE(each.autoSelected, 0);
        QCOMPARE(each.comboSelected, 0);
    }
    // Combo rows show the descriptions in offeredSchemes order.
    QCOMPARE(items(combo("schemeComboBox")), descriptions);
    // No scheme is chosen yet: the task keeps its key; a combined pair is dropped.
    QCOMPARE(combo("schemeComboBox")->currentIndex(), -1);
    QCOMPARE(task.schemeKey, QStringLiteral("previous"));
    QCOMPARE(task.pairSchemes[0].scheme_id, -1);
    QCOMPARE(task.pairSchemes[1].scheme_id, -1);
}

void TestSchemePage::unlistedSchemesAreGrey()
{
    // The grey keys are the last seven direct current keys, rows 8 to 14; no alternating current
    // scheme is grey.
    const QStringList grey = {"cF_F22", "cF_FZ10", "cF_FZ11", "cF_2F22", "cF_2FZ10", "cF_2FZ11", "cF_Z10"};
    useLine(ordinaryLine);
    for (const QString &type : {directCurrent, alternatingCurrent}) {
        f.chooseType(type);
        QStringList shownGrey;
        for (int i = 0; i < combo("schemeComboBox")->count(); ++i) {
            const QVariant background = combo("schemeComboBox")->itemData(i, Qt::BackgroundRole);
            // Only grey rows carry a background; other rows return an invalid QVariant for
            // BackgroundRole.
            if (background.isValid()) {
                QCOMPARE(background.value<QBrush>().color(), QColor(0xa0, 0xa0, 0xa4));
                QCOMPARE(background.value<QBrush>().style(), Qt::SolidPattern);
                // offeredKeys can be indexed by combo row because both follow offeredSchemes.
                shownGrey << offeredKeys()[i];
            }
        }
        QCOMPARE(shownGrey, type == directCurrent ? grey : QStringList());
    }
}

void TestSchemePage::toolTipFollowsTheRow_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shown");
    // Rows 0 to 7 are listed schemes and rows 8 to 14 grey ones, so the tip appears from row 8 on.
    QTest::newRow("direct current, first row") << ordinaryLine << directCurrent << 0 << false;
    QTest::newRow("direct current, row 7") << ordinaryLine << directCurrent << 7 << false;
    QTest::newRow("direct current, row 8") << ordinaryLine << directCurrent << 8 << true;
    QTest::newRow("direct current, last row") << ordinaryLine << directCurrent << 14 << true;
    // The alternating current and wire lists have no grey rows, so even a late row shows no tip.
    QTest::newRow("alternating current, row 9") << ordinaryLine << alternatingCurrent << 9 << false;
    QTest::newRow("protection wires, row 7") << protectionWireLine << protectionWire << 7 << false;
}

void TestSchemePage::toolTipFollowsTheRow()
{
    QFETCH(int, line);
    QFETCH(QString, type);
    QFETCH(int, row);
    QFETCH(bool, shown);
    useLine(line);
    f.chooseType(type);
    QComboBox *schemes = combo("schemeComboBox");
    // Another tip is up before the row is highlighted.
    QToolTip::showText(QPoint(10, 10), QStringLiteral("другая подсказка"), schemes);
    QCOMPARE(QToolTip::text(), QStringLiteral("другая подсказка"));
    // Emitting highlighted directly runs the page's handler as if the pointer moved onto that row.
    emit schemes->highlighted(row);
    if (shown) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), unlistedTip);
    } else {
        QVERIFY(QToolTip::text() != unlistedTip);
        // QTRY_VERIFY keeps processing events for up to five seconds, since hiding the earlier tip
        // need not happen at once.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

void TestSchemePage::alternatingCurrentOffersTowers()
{
    TaskState &task = f.window().taskState;
    // A catalogue tower is planted in the task to see which choices replace it.
    task.tower.id = 5;
    task.tower.ab = 1.0;
    task.tower.bc = 2.0;
    task.tower.ca = 3.0;
    task.tower.name = QStringLiteral("П110-3В");
    useLine(ordinaryLine);
    f.chooseType(directCurrent);
    QVERIFY(!towerRowShown());
    // Direct current leaves the task's tower untouched.
    QCOMPARE(task.tower.id, 5);

    f.chooseType(alternatingCurrent);
    QVERIFY(towerRowShown());
    QComboBox *towers = combo("OporaComboBox");
    // The combo starts at the manual entry with data 0, followed by one entry per row of opory;
    // catalogue entries carry their id as data, so П110-1 has 1.
    QCOMPARE(towers->currentIndex(), 0);
    QCOMPARE(towers->currentText(), manualTower);
    QCOMPARE(towers->currentData().toInt(), 0);
    QCOMPARE(towers->count(), 1 + f.db().scalar(QStringLiteral("SELECT count(*) FROM opory")).toInt());
    QCOMPARE(towers->itemData(towers->findText(QStringLiteral("П110-1"))).toInt(), 1);
    // The manual tower, before any scheme is chosen; its other fields stay.
    QCOMPARE(task.tower.id, 0);
    // Choosing alternating current writes the manual distances 9.0, 5.39 and 8.6 over the planted
    // 1, 2 and 3.
    QCOMPARE(task.tower.ab, 9.0);
    QCOMPARE(task.tower.bc, 5.39);
    QCOMPARE(task.tower.ca, 8.6);
    QCOMPARE(task.tower.name, QStringLiteral("П110-3В"));
    QCOMPARE(combo("schemeComboBox")->currentIndex(), -1);

    // Going back to direct current hides the tower row again.
    f.chooseType(directCurrent);
    QVERIFY(!towerRowShown());
}

void TestSchemePage::catalogueTowerAppliesTheScheme()
{
    useLine(ordinaryLine);
    f.chooseType(alternatingCurrent);
    chooseScheme(QStringLiteral("c3FKz"));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.cell(row, 4), line4ManualTower[row]);

    // Picking П110-1 copies that tower's catalogue values into the task and changes the reactance
    // of every segment row.
    scheme()->setOporaIndex(combo("OporaComboBox")->findText(QStringLiteral("П110-1")));
    const OporaRec &tower = f.window().taskState.tower;
    QCOMPARE(tower.id, 1);
    QCOMPARE(tower.name, QStringLiteral("П110-1"));
    QCOMPARE(tower.us_id, 4);
    QCOMPARE(tower.ab, 5.65685424949238);
    QCOMPARE(tower.bc, 6.1);
    QCOMPARE(tower.ca, 4.51774279923061);
    QCOMPARE(tower.c0, 4.1);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(f.cell(row, 4), line4TowerP1101[row]);
        // The segment's xUd, printed with five decimals, must give the same text as the cell.
        QCOMPARE(QString::number(f.page()->segmentRows[row].xUd, 'f', 5), line4TowerP1101[row]);
    }

    // Index 0 goes back to the manual tower: id 0, the manual distances and the first set of
    // reactances.
    scheme()->setOporaIndex(0);
    QCOMPARE(tower.id, 0);
    QCOMPARE(tower.ab, 9.0);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(f.cell(row, 4), line4ManualTower[row]);
}

void TestSchemePage::schemeChoiceReachesTaskAndSettings()
{
    useLine(ordinaryLine);
    // The mark is taken before the type is chosen, so both the INFO line for the type and the
    // DEBUG line for the scheme are expected.
    int mark = f.journalMark();
    f.chooseType(directCurrent);
    chooseScheme(QStringLiteral("cF_F10"));
    const TaskState &task = f.window().taskState;
    QCOMPARE(task.schemeKey, QStringLiteral("cF_F10"));
    QCOMPARE(f.page()->schemeTitle, QStringLiteral("Фаза-фаза 1ВУ со стороны 1ПС"));
    QCOMPARE(f.page()->schemeId, 1);
    // cF_F10 is row 2 of the direct current list, after cAuto_DC and cCombo_DC; schemeId 1 is its
    // database id, separate from the row.
    QCOMPARE(scheme()->schemeIndex, 2);
    QCOMPARE(scheme()->comboText(QStringLiteral("schemeComboBox")), QStringLiteral("Фаза-фаза 1ВУ со стороны 1ПС"));
    QCOMPARE(f.page()->findChild<QLabel *>(QStringLiteral("label28"))->text(),
             QStringLiteral("Схема: Фаза-фаза 1ВУ со стороны 1ПС"));
    // The settings page opened the inputs of the scheme: system 1, line voltage 1, reactor 1.
    QVERIFY(f.field("xSys1TextBox")->isEnabled());
    QVERIFY(!f.field("xSys2TextBox")->isEnabled());
    QCOMPARE(shownPicture(), installedPicture(QStringLiteral("cF_F10")));
    QCOMPARE(f.journalSince(mark),
             (QStringList{"INFO|Vintaro.MainWindow|Главная форма: Выбор типа схемы: Постоянный ток",
                          "DEBUG|Vintaro.MainWindow|Главная форма: Выбор схемы: cF_F10"}));

    chooseScheme(QStringLiteral("cF_2F11"));
    QCOMPARE(task.schemeKey, QStringLiteral("cF_2F11"));
    // cF_2F11 is row 7 of the list, with database id 10.
    QCOMPARE(f.page()->schemeId, 10);
    QCOMPARE(scheme()->schemeIndex, 7);
    QCOMPARE(shownPicture(), installedPicture(QStringLiteral("cF_2F11")));
    QVERIFY(shownPicture() != installedPicture(QStringLiteral("cF_F10")));

    // With the journal off nothing is written; another type takes the picture away.
    f.window().config->logEnabled = false;
    mark = f.journalMark();
    f.chooseType(alternatingCurrent);
    // Changing the type clears the picture before any scheme of the new type is chosen.
    QVERIFY(shownPicture().isNull());
    chooseScheme(QStringLiteral("c2FKz"));
    QCOMPARE(task.schemeKey, QStringLiteral("c2FKz"));
    QCOMPARE(f.journalSince(mark), QStringList());
}

void TestSchemePage::pictureOnlyFromTheSchemesFolder_data()
{
    // img is the path stored for cF_F20 in SCHEME, written with a leading slash like the seeded
    // paths.
    QTest::addColumn<QString>("img");
    QTest::newRow("missing file") << "/Image/Schemes/absent.png";
    QTest::newRow("empty path") << "";
    // Only the letter case differs from the installed name, and the page must still show no
    // picture.
    QTest::newRow("name in another case") << "/Image/Schemes/CF_F20.png";
    // Paths that leave Image/Schemes through .. must be refused even when a real picture lies at
    // their end.
    QTest::newRow("up out of the folder") << "/Image/Schemes/../outside.png";
    QTest::newRow("two levels up") << "/Image/Schemes/../../outside.png";
    QTest::newRow("elsewhere in the working directory") << "/Image/outside.png";
    // A folder whose name merely starts with Schemes must not count as the schemes folder.
    QTest::newRow("folder whose name begins alike") << "/Image/SchemesOld/cF_F10.png";
    // A file named .png that holds text gives no image.
    QTest::newRow("not a picture") << "/Image/Schemes/notes.png";
}

void TestSchemePage::pictureOnlyFromTheSchemesFolder()
{
    QFETCH(QString, img);
    // Real pictures lie where the paths lead, except the one that is missing.
    QVERIFY(QDir().mkpath(QStringLiteral("Image/SchemesOld")));
    // Each outside path gets a real copy of cF_F10.png, so a null picture can only come from the
    // page refusing the path.
    for (const char *outside : {"Image/outside.png", "outside.png", "Image/SchemesOld/cF_F10.png"})
        if (!QFile::exists(QLatin1String(outside)))
            QVERIFY(QFile::copy(QStringLiteral("Image/Schemes/cF_F10.png"), QLatin1String(outside)));
    QFile notes(QStringLiteral("Image/Schemes/notes.png"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("no picture");
    notes.close();

    QVERIFY(f.db().exec(QStringLiteral("UPDATE SCHEME SET img = '%1' WHERE name = 'cF_F20'").arg(img)));
    useLine(ordinaryLine);
    f.chooseType(directCurrent);
    // cF_F10 puts a picture up first, so the null after cF_F20 shows that the old picture was
    // cleared, not merely left in place.
    chooseScheme(QStringLiteral("cF_F10"));
    QVERIFY(!shownPicture().isNull());
    chooseScheme(QStringLiteral("cF_F20"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cF_F20"));
    QVERIFY(shownPicture().isNull());
    // The seeded path is put back, because every data row changes this same row.
    QVERIFY(f.db().exec(QStringLiteral("UPDATE SCHEME SET img = '/Image/Schemes/cF_F20.png' WHERE name = 'cF_F20'")));
}

void TestSchemePage::compositeEntriesStartEmpty_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("cleared");
    // Picking cAuto_DC or cCombo_DC after another scheme clears both flags on every offered
    // scheme; picking the same composite again, or moving away from one, keeps them.
    QTest::newRow("automatic after another") << directCurrent << "cF_F20" << "cAuto_DC" << true;
    QTest::newRow("combined after another") << directCurrent << "cF_F20" << "cCombo_DC" << true;
    QTest::newRow("automatic picked again") << directCurrent << "cAuto_DC" << "cAuto_DC" << false;
    QTest::newRow("another after automatic") << directCurrent << "cAuto_DC" << "cF_F11" << false;
    QTest::newRow("alternating current, combined after another") << alternatingCurrent << "cVstr" << "cCombo_AC"
                                                                 << true;
    QTest::newRow("alternating current, first scheme") << alternatingCurrent << "cCombo_AC" << "c3FKz" << false;
}

void TestSchemePage::compositeEntriesStartEmpty()
{
    QFETCH(QString, type);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, cleared);
    useLine(ordinaryLine);
    f.chooseType(type);
    chooseScheme(from);
    // Every flag is set to 1 between the two choices, so a 0 afterwards can only come from the
    // second choice.
    for (SchemeRec &each : scheme()->offeredSchemes) {
        each.autoSelected = 1;
        each.comboSelected = 1;
    }
    chooseScheme(to);
    QCOMPARE(f.window().taskState.schemeKey, to);
    for (const SchemeRec &each : scheme()->offeredSchemes) {
        QCOMPARE(each.autoSelected, cleared ? 0 : 1);
        QCOMPARE(each.comboSelected, cleared ? 0 : 1);
    }
    // The composite entries have no picture of their own.
    if (to.startsWith(QLatin1String("cAuto")) || to.startsWith(QLatin1String("cCombo")))
        QVERIFY(shownPicture().isNull());
}

void TestSchemePage::selectSchemeById_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("type");   // empty: none chosen
    QTest::addColumn<QString>("shown"); // description of the scheme chosen; empty: none
    QTest::addColumn<QString>("key");
    QTest::newRow("alternating current") << ordinaryLine << 13 << alternatingCurrent << "3-х фазное КЗ" << "c3FKz";
    QTest::newRow("direct current") << ordinaryLine << 9 << directCurrent << "Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"
                                    << "cF_F11";
    QTest::newRow("combined") << ordinaryLine << 40 << alternatingCurrent << "Комбинированная плавка" << "cCombo_AC";
    QTest::newRow("protection wires") << protectionWireLine << 27 << protectionWire << "Трос-трос постоянный ток"
                                      << "cTTD";
    // An unknown id changes nothing: no type, no scheme, and schemeKey stays "previous".
    QTest::newRow("unknown id") << ordinaryLine << 9999 << "" << "" << "previous";
    QTest::newRow("type not offered for the line") << ordinaryLine << 27 << "" << "" << "previous";
}

void TestSchemePage::selectSchemeById()
{
    QFETCH(int, line);
    QFETCH(int, id);
    QFETCH(QString, type);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    useLine(line);
    // selectScheme can only pick among the types that fillTypeScheme offered for the line, as the
    // last data row shows.
    scheme()->fillTypeScheme();
    scheme()->selectScheme(id);
    QCOMPARE(scheme()->comboText(QStringLiteral("typeschemeComboBox")), type);
    QCOMPARE(scheme()->comboText(QStringLiteral("schemeComboBox")), shown);
    QCOMPARE(f.window().taskState.schemeKey, key);
    if (!shown.isEmpty())
        QCOMPARE(f.page()->schemeId, id);
}

void TestSchemePage::rectifierOptionStartsAgain()
{
    useLine(ordinaryLine);
    f.chooseType(alternatingCurrent);
    chooseScheme(QStringLiteral("c3FKz"));
    QVERIFY(towerRowShown());
    QVERIFY(!shownPicture().isNull());
    // Without the option, the rectifier current field is closed.
    QVERIFY(!f.field("currentUPGTextBox")->isEnabled());

    const int mark = f.journalMark();
    // Checking the option rebuilds the type list with direct current only, clears the schemes,
    // towers and picture, and opens currentUPGTextBox.
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    QVERIFY(scheme()->isUpgChecked(QStringLiteral("UPGCheckBox")));
    QCOMPARE(items(combo("typeschemeComboBox")), QStringList{directCurrent});
    QCOMPARE(combo("typeschemeComboBox")->currentIndex(), -1);
    QCOMPARE(combo("schemeComboBox")->count(), 0);
    QVERIFY(scheme()->offeredSchemes.isEmpty());
    QCOMPARE(combo("OporaComboBox")->count(), 0);
    QVERIFY(!towerRowShown());
    QVERIFY(shownPicture().isNull());
    QVERIFY(f.field("currentUPGTextBox")->isEnabled());
    // The task keeps its choice although the page shows none.
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("c3FKz"));
    QCOMPARE(f.journalSince(mark), QStringList());

    // Unchecked while the current is given: the given current stays open.
    f.box("currentSetCheckBox")->setChecked(true);
    // The field is closed by hand first, so finding it enabled after unchecking shows that the
    // page reopened it because currentSetCheckBox is checked.
    f.page()->setFieldEnabled(QStringLiteral("currentSetFusionTextBox"), false);
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
    QCOMPARE(items(combo("typeschemeComboBox")), (QStringList{directCurrent, alternatingCurrent}));
    QVERIFY(!f.field("currentUPGTextBox")->isEnabled());
    QVERIFY(f.field("currentSetFusionTextBox")->isEnabled());
}

void TestSchemePage::alternatingCurrentRefusedWithRectifier()
{
    useLine(ordinaryLine);
    scheme()->fillTypeScheme();
    QCheckBox *rectifier = scheme()->findChild<QCheckBox *>(QStringLiteral("UPGCheckBox"));
    {
        // Checked behind the page's back, so the offered types still hold alternating current.
        const QSignalBlocker blocker(rectifier);
        rectifier->setChecked(true);
    }
    const int mark = f.journalMark();
    // Choosing alternating current while the box is checked is refused: the type combo goes back
    // to -1, no schemes appear, and nothing is written to the journal.
    scheme()->setTypeSchemeIndex(combo("typeschemeComboBox")->findText(alternatingCurrent));
    QCOMPARE(combo("typeschemeComboBox")->currentIndex(), -1);
    QCOMPARE(combo("schemeComboBox")->count(), 0);
    QVERIFY(!towerRowShown());
    QCOMPARE(f.journalSince(mark), QStringList());
}

void TestSchemePage::newCalculationResetsThePage()
{
    useLine(ordinaryLine);
    f.chooseType(alternatingCurrent);
    chooseScheme(QStringLiteral("cVstr"));
    // Index 2 is a catalogue tower, so the reset has a tower other than the manual one to undo.
    scheme()->setOporaIndex(2);
    // newCalculation empties the page's lists and hides the tower row and picture but keeps
    // schemeKey; the tower goes back to the manual one.
    f.window().newCalculation();
    QCOMPARE(combo("typeschemeComboBox")->count(), 0);
    QCOMPARE(combo("typeschemeComboBox")->currentIndex(), -1);
    QCOMPARE(combo("schemeComboBox")->count(), 0);
    QVERIFY(scheme()->offeredTypes.isEmpty());
    QVERIFY(scheme()->offeredSchemes.isEmpty());
    QVERIFY(!towerRowShown());
    QVERIFY(shownPicture().isNull());
    const TaskState &task = f.window().taskState;
    QCOMPARE(task.schemeKey, QStringLiteral("cVstr"));
    QCOMPARE(task.tower.id, 0);
    QCOMPARE(task.tower.bc, 5.39);

    // Taking back the rectifier option offers the types again.
    useLine(ordinaryLine);
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    // Turning the option on and off refills the types without choosing one.
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
    QCOMPARE(items(combo("typeschemeComboBox")), (QStringList{directCurrent, alternatingCurrent}));
    QCOMPARE(combo("typeschemeComboBox")->currentIndex(), -1);
    // A new calculation takes the option back too, and with no line chosen offers no type.
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    f.window().newCalculation();
    QVERIFY(!scheme()->isUpgChecked(QStringLiteral("UPGCheckBox")));
    QCOMPARE(combo("typeschemeComboBox")->count(), 0);
}

void TestSchemePage::accessByObjectName()
{
    useLine(ordinaryLine);
    f.chooseType(alternatingCurrent);
    chooseScheme(QStringLiteral("cZmD"));
    QCOMPARE(scheme()->comboText(QStringLiteral("typeschemeComboBox")), alternatingCurrent);
    QCOMPARE(scheme()->comboText(QStringLiteral("schemeComboBox")),
             QStringLiteral("Однофазное КЗ с последовательным соединением трех фаз (змейка) на линейном напряжении"));
    QCOMPARE(scheme()->comboText(QStringLiteral("OporaComboBox")), QString());
    // comboText matches object names exactly; typeSchemeComboBox differs only in case, finds
    // nothing and gives an empty string.
    QCOMPARE(scheme()->comboText(QStringLiteral("typeSchemeComboBox")), QString());

    // A name in the wrong case leaves the box unchecked and the scheme choice standing.
    scheme()->setUpgChecked(QStringLiteral("upgCheckBox"), true);
    QVERIFY(!scheme()->isUpgChecked(QStringLiteral("UPGCheckBox")));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cZmD"));
    QCOMPARE(scheme()->comboText(QStringLiteral("schemeComboBox")).isEmpty(), false);
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), true);
    QVERIFY(scheme()->isUpgChecked(QStringLiteral("UPGCheckBox")));
    // isUpgChecked reports false for a name it does not find, even while the real box is checked.
    QVERIFY(!scheme()->isUpgChecked(QStringLiteral("upgCheckBox")));
    // Unchecking at the end leaves the option off.
    scheme()->setUpgChecked(QStringLiteral("UPGCheckBox"), false);
}

// QTEST_MAIN creates the application object that widgets need and runs each private slot as a
// test.
QTEST_MAIN(TestSchemePage)
#include "tst_schemepage.moc"
