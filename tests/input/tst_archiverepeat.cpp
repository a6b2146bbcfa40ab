#include "data/CurrentUser.h"
#include "input/CLoadArchiveTask_AddData.h"
#include "input/CxydForm.h"
#include "tests/input/ModalDialogs.h"
#include "tests/input/TaskPanelHelpers.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QtTest>

namespace {
// Texts the current-type combo shows; tests compare typeschemeComboBox's currentText against them.
const QString alternating = QStringLiteral("Переменный ток");
const QString direct = QStringLiteral("Постоянный ток");
// Seeded line 4 has three segments.
const QString threeSegments = QStringLiteral("1:5;45;0;0.6;0.9;-5;|2:5;45;0;0.6;0.9;-5;|24:5;45;0;0.6;0.9;-5;|");
// The electric network the user is bound to, beside the task's line.
enum class Network { None, Own, Other };
} // namespace

// Needed so Network can be a QTest data column through addColumn<Network> and QFETCH.
Q_DECLARE_METATYPE(Network)

class TestArchiveRepeat : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void directCurrentRowKeepsItsTower();
    void storedTower_data();
    void storedTower();
    void manualTowerReachesTheReactances();
    void emptyTowerAsksAndIsStoredWhereTheUserMayEdit_data();
    void emptyTowerAsksAndIsStoredWhereTheUserMayEdit();
    void manualChoiceOpensTheReactanceDialog();
    void combinedPair();
    void automaticSet();
    void rectifierOption_data();
    void rectifierOption();
    void changedSegmentCountRestoresNothing();
    void towerDialogRefusesToCloseWithoutAChoice();

private:
    // A TASK row of line 4 with the given scheme, scheme list, tower text,
    // rectifier current and Interface text (NULL when null).
    int addTask(int schemeId, const QString &schemes, const QString &tower, double ipt = 0,
                const QString &interfaceText = QString(), const QString &segments = threeSegments);
    // Reads opory straight from the row, so a test sees what the repeat wrote back rather than
    // what the pages show.
    QString storedTower(int taskId)
    {
        return f.db().scalar(QStringLiteral("SELECT opory FROM TASK WHERE task_id = %1").arg(taskId));
    }
    CLoadArchiveTask_AddData *towerDialog() { return f.window().towerDialog; }
    QComboBox *dialogTowers() { return towerDialog()->findChild<QComboBox *>(QStringLiteral("OporaComboBox")); }
    // The single main window and database shared by every test; initTestCase starts it once.
    InputPageFixture f;
};

void TestArchiveRepeat::initTestCase()
{
    QString error;
    // start fills error on failure, and the message becomes the failure text.
    QVERIFY2(f.start(error), qPrintable(error));
}

void TestArchiveRepeat::init()
{
    f.reset();
    // manualChoiceOpensTheReactanceDialog leaves the xydForm visible, so it is hidden here and a
    // later visibility check sees only its own test's opening.
    f.window().xydForm->hide();
}

void TestArchiveRepeat::cleanupTestCase()
{
    // Every slot warning seen during the run counts as a failure here, after all tests.
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

int TestArchiveRepeat::addTask(int schemeId, const QString &schemes, const QString &tower, double ipt,
                               const QString &interfaceText, const QString &segments)
{
    // A null QString becomes SQL NULL, while any other value, the empty string included, becomes a
    // quoted literal; rectifierOption's "no Interface" and "empty Interface" rows depend on that
    // difference.
    const auto text = [](const QString &value) {
        return value.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(value);
    };
    // Each .arg fills the lowest remaining marker, so the chain maps segments to %1, schemeId to
    // %2, schemes and tower to %3 and %4, ipt to %5 and Interface to %6; RETURNING yields the new
    // task_id as the scalar.
    return f.db()
        .scalar(QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, list_schemes_id, opory, vlt_id, i_pt, "
                               "culc_rezalt, data_calc, user_who_calc, Interface) VALUES (4, '%1', %2, %3, %4, 5, %5, "
                               "'notsave', '2024-03-01 10:00:00', 'admin', %6) RETURNING task_id")
                    .arg(segments)
                    .arg(schemeId)
                    .arg(text(schemes), text(tower))
                    .arg(ipt)
                    .arg(text(interfaceText)))
        .toInt();
}

void TestArchiveRepeat::directCurrentRowKeepsItsTower()
{
    // Scheme 9 is a direct-current entry; its stored tower text must survive the repeat unchanged,
    // and archiveRestoring must be back at 0 afterwards.
    const int task = addTask(9, QString(), QStringLiteral("5;1;2;3"));
    QVERIFY(f.window().repeatArchivedTask(task));
    QCOMPARE(panel::schemeCombo(f, "typeschemeComboBox")->currentText(), direct);
    QCOMPARE(panel::schemeCombo(f, "schemeComboBox")->currentText(), QStringLiteral("Фаза-фаза 1ВУ на 1ПС и 1ВУ на 2ПС"));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cF_F11"));
    QCOMPARE(storedTower(task), QStringLiteral("5;1;2;3"));
    QCOMPARE(f.window().archiveRestoring, 0);
    QCOMPARE(panel::page(f)->segments.size(), 3);
}

void TestArchiveRepeat::storedTower_data()
{
    // Columns: the stored opory text, then the tower id and the three distances expected in
    // taskState.tower, then the tower combo's text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("ab");
    QTest::addColumn<double>("bc");
    QTest::addColumn<double>("ca");
    QTest::addColumn<QString>("shown");
    const QString manual = QStringLiteral("Ручной выбор параметров опоры");
    QTest::newRow("manual distances") << "0;9.5;6;8" << 0 << 9.5 << 6.0 << 8.0 << manual;
    QTest::newRow("decimal commas") << "0;9,5;6;8" << 0 << 9.5 << 6.0 << 8.0 << manual;
    // A missing, non-numeric or zero distance would make the reactance infinite.
    QTest::newRow("distances missing") << "0;abc;0" << 0 << 9.0 << 5.39 << 8.6 << manual;
    // A catalogue id takes its distances from the opory table, so the stored "1;1;1" is ignored.
    QTest::newRow("catalogue tower") << "3;1;1;1" << 3 << 5.8 << 6.3 << 4.51774279923061 << "П110-5";
    // An id absent from the catalogue falls back to the manual tower but keeps the stored
    // distances.
    QTest::newRow("tower no longer there") << "9999;7;8;9" << 0 << 7.0 << 8.0 << 9.0 << manual;
    // An id field that is not a plain number is treated like an unknown id: manual tower with the
    // stored distances.
    QTest::newRow("statement in the id") << "1 OR id>0;7;8;9" << 0 << 7.0 << 8.0 << 9.0 << manual;
}

void TestArchiveRepeat::storedTower()
{
    QFETCH(QString, text);
    QFETCH(int, id);
    QFETCH(double, ab);
    QFETCH(double, bc);
    QFETCH(double, ca);
    QFETCH(QString, shown);
    const int task = addTask(13, QString(), text);
    QVERIFY(f.window().repeatArchivedTask(task));
    const OporaRec &tower = f.window().taskState.tower;
    QCOMPARE(panel::schemeCombo(f, "typeschemeComboBox")->currentText(), alternating);
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("c3FKz"));
    QCOMPARE(tower.id, id);
    QCOMPARE(tower.ab, ab);
    QCOMPARE(tower.bc, bc);
    QCOMPARE(tower.ca, ca);
    QCOMPARE(panel::schemeCombo(f, "OporaComboBox")->currentText(), shown);
    // The repeat neither rewrites a stored tower text nor adds a TASK row, and it shows no message
    // box.
    QCOMPARE(storedTower(task), text);
    QCOMPARE(f.db().scalar(QStringLiteral("SELECT count(*) FROM TASK WHERE task_id = %1").arg(task)),
             QStringLiteral("1"));
    QVERIFY(f.boxes().seen().isEmpty());
}

// The restored distances, not the manual tower's defaults, give the reactances.
// For "3-х фазное КЗ" Xуд = 0.144 lg(200 ∛(ab bc ca) / d) + 0.016, so going
// from 9 / 5.39 / 8.6 to 9.5 / 6 / 8 adds 0.048 lg(456 / 417.186) = 0.0018545
// Ohm/km to every row, whatever its wire.
void TestArchiveRepeat::manualTowerReachesTheReactances()
{
    QVERIFY(f.window().repeatArchivedTask(addTask(13, QString(), QStringLiteral("0;9;5.39;8.6"))));
    // Copied, not referenced, because f.reset() and the second repeat refill segmentRows.
    const QList<SegmentRow> defaults = f.page()->segmentRows;
    f.reset();
    QVERIFY(f.window().repeatArchivedTask(addTask(13, QString(), QStringLiteral("0;9.5;6;8"))));
    const QList<SegmentRow> &restored = f.page()->segmentRows;
    QCOMPARE(defaults.size(), 3);
    QCOMPARE(restored.size(), 3);
    // The 1e-6 tolerance applies to the difference between the runs, so each wire's own base
    // reactance cancels out.
    for (int row = 0; row < 3; ++row)
        QVERIFY2(qAbs(restored.at(row).xUd - defaults.at(row).xUd - 0.0018545) < 1e-6,
                 qPrintable(QStringLiteral("row %1: %2 after %3").arg(row).arg(restored.at(row).xUd, 0, 'g', 9)
                                .arg(defaults.at(row).xUd, 0, 'g', 9)));
}

void TestArchiveRepeat::emptyTowerAsksAndIsStoredWhereTheUserMayEdit_data()
{
    // editRight sets g_isCalcEdit, network sets g_userStationId, and stored says whether the
    // chosen tower is written back.
    QTest::addColumn<bool>("editRight");
    QTest::addColumn<Network>("network");
    QTest::addColumn<bool>("stored");
    QTest::newRow("editing role") << true << Network::None << true;
    QTest::newRow("editing role of the line's network") << true << Network::Own << true;
    QTest::newRow("reading-only role") << false << Network::None << false;
    QTest::newRow("editing role of another network") << true << Network::Other << false;
}

// A row of the previous version holds no tower: the user names one, and the
// row keeps it when the user may change the task; otherwise the tower serves
// this calculation only.
void TestArchiveRepeat::emptyTowerAsksAndIsStoredWhereTheUserMayEdit()
{
    QFETCH(bool, editRight);
    QFETCH(Network, network);
    QFETCH(bool, stored);
    // An empty, non-null string stores '' in opory, so the row holds no tower without being NULL.
    const int task = addTask(13, QString(), QString(""));
    const QString networkSql =
        network == Network::Own
            ? QStringLiteral("SELECT S.bs_id FROM LINE L JOIN SUBSTATION S ON S.sbs_id = L.sbs_id WHERE L.l_id = 4")
            : QStringLiteral("INSERT INTO STATION (name) VALUES ('Другая сеть') RETURNING id");
    const int networkId = network == Network::None ? 0 : f.db().scalar(networkSql).toInt();
    QVERIFY(network == Network::None || networkId > 0);
    // Restores the editing right and the unbound network even when a check returns early, so later
    // tests run as the default user.
    const auto restoreUser = qScopeGuard([] {
        g_isCalcEdit = 1;
        g_userStationId = 0;
    });
    g_isCalcEdit = editRight ? 1 : 0;
    g_userStationId = networkId;

    bool asked = false;
    // Answers the tower dialog by picking П110-5 and pressing OK; asked records that the dialog
    // was the archive-loading one.
    whenShown<CLoadArchiveTask_AddData>([&](CLoadArchiveTask_AddData *dialog) {
        asked = dialog->windowTitle() == QStringLiteral("Загрузка расчета");
        QComboBox *towers = dialog->findChild<QComboBox *>(QStringLiteral("OporaComboBox"));
        towers->setCurrentIndex(towers->findText(QStringLiteral("П110-5")));
        dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    });
    QVERIFY(f.window().repeatArchivedTask(task));
    QVERIFY(asked);
    // П110-5: id 3, ab 5.8, bc 6.3, ca 4.51774279923061 written with six digits.
    QCOMPARE(storedTower(task), stored ? QStringLiteral("3;5.8;6.3;4.51774") : QString());
    // The chosen catalogue tower reaches the task state in every row, hab included; only the
    // write-back depends on rights and network.
    QCOMPARE(f.window().taskState.tower.id, 3);
    QCOMPARE(f.window().taskState.tower.hab, 4.0);
    QCOMPARE(panel::schemeCombo(f, "OporaComboBox")->currentText(), QStringLiteral("П110-5"));
    QCOMPARE(f.boxes().seen().size(), 0);
}

void TestArchiveRepeat::manualChoiceOpensTheReactanceDialog()
{
    const int task = addTask(13, QString(), QString(""));
    bool reactanceShown = false;
    // Entry 0 is the manual tower; choosing it must open the xydForm for row 0 while the tower
    // dialog is still showing.
    whenShown<CLoadArchiveTask_AddData>([&](CLoadArchiveTask_AddData *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("OporaComboBox"))->setCurrentIndex(0);
        reactanceShown = f.window().xydForm->isVisible() && f.window().xydForm->row == 0;
        dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    });
    QVERIFY(f.window().repeatArchivedTask(task));
    QVERIFY(reactanceShown);
    // With the default editing right the manual tower's defaults are written back in the stored
    // text format.
    QCOMPARE(storedTower(task), QStringLiteral("0;9;5.39;8.6"));
    f.window().xydForm->hide();
}

void TestArchiveRepeat::combinedPair()
{
    // The scheme list "12;17;" gives pairSchemes in order: 12 first and marked autoSelected, 17
    // second and marked comboSelected.
    const int task = addTask(40, QStringLiteral("12;17;"), QStringLiteral("0;9;5.39;8.6"));
    QVERIFY(f.window().repeatArchivedTask(task));
    const TaskState &state = f.window().taskState;
    QCOMPARE(state.schemeKey, QStringLiteral("cCombo_AC"));
    QCOMPARE(state.pairSchemes[0].scheme_id, 12);
    QCOMPARE(state.pairSchemes[0].name, QStringLiteral("cF_ZY"));
    QCOMPARE(state.pairSchemes[1].scheme_id, 17);
    QCOMPARE(state.pairSchemes[1].name, QStringLiteral("cF_ZD"));
    QCOMPARE(f.page()->schemeTitle,
             QStringLiteral("Комбинированная плавка  Однофазное КЗ (фаза-земля) на фазном напряжении + "
                            "Однофазное КЗ (фаза-земля) на линейном напряжении"));
    QCOMPARE(panel::markedSchemes(f, &SchemeRec::autoSelected), QStringList{"12"});
    QCOMPARE(panel::markedSchemes(f, &SchemeRec::comboSelected), QStringList{"17"});
    // The pair's inputs: earth resistances for the phase-earth schemes.
    QVERIFY(f.field(QStringLiteral("rZaz1TextBox"))->isEnabled());
}

void TestArchiveRepeat::automaticSet()
{
    const int task = addTask(38, QStringLiteral("1;9;22;"), QStringLiteral("0;9;5.39;8.6"));
    QVERIFY(f.window().repeatArchivedTask(task));
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cAuto_DC"));
    // Sorted because markedSchemes follows the offered order; the string sort places "22" before
    // "9".
    QStringList set = panel::markedSchemes(f, &SchemeRec::autoSelected);
    set.sort();
    QCOMPARE(set, (QStringList{"1", "22", "9"}));
    QCOMPARE(panel::markedSchemes(f, &SchemeRec::comboSelected), QStringList());
}

void TestArchiveRepeat::rectifierOption_data()
{
    QTest::addColumn<double>("ipt");
    QTest::addColumn<QString>("interfaceText");
    QTest::addColumn<bool>("on");
    // A non-empty Interface decides by itself ("0" off, "1" on); a null or empty one leaves the
    // decision to i_pt, so 150 A turns the option on and 0 A leaves it off.
    QTest::newRow("no Interface, no current") << 0.0 << QString() << false;
    QTest::newRow("no Interface, 150 A") << 150.0 << QString() << true;
    QTest::newRow("empty Interface, 150 A") << 150.0 << QString("") << true;
    QTest::newRow("Interface 0") << 150.0 << "0" << false;
    QTest::newRow("Interface 1") << 0.0 << "1" << true;
}

void TestArchiveRepeat::rectifierOption()
{
    QFETCH(double, ipt);
    QFETCH(QString, interfaceText);
    QFETCH(bool, on);
    const int task = addTask(9, QString(), QStringLiteral("0;9;5.39;8.6"), ipt, interfaceText);
    QVERIFY(f.window().repeatArchivedTask(task));
    QCOMPARE(f.window().schemePage->isUpgChecked(QStringLiteral("UPGCheckBox")), on);
    QCOMPARE(f.window().taskState.schemeKey, QStringLiteral("cF_F11"));
}

// The line's segments changed since the task was stored: the repeat stops at
// the segment load, and nothing after it touches the pages or the row.
void TestArchiveRepeat::changedSegmentCountRestoresNothing()
{
    // Two segments stored against the line's three, as the expected message states.
    const int task = addTask(13, QString(), QString(""), 0, QString(),
                             QStringLiteral("1:5;45;0;0.6;0.9;-5;|2:5;45;0;0.6;0.9;-5;|"));
    QVERIFY(!f.window().repeatArchivedTask(task));
    QCOMPARE(f.boxes().seen().size(), 1);
    QCOMPARE(f.boxes().seen().first().text,
             QStringLiteral("Восстановление из архива невозможно:\nв задаче участков линии: 2, у линии сейчас: 3."));
    // A refused repeat must leave the tower dialog unopened, the row's opory empty, the panel and
    // scheme-type combo unfilled and both restoring markers at 0.
    QVERIFY(!towerDialog()->isVisible());
    QCOMPARE(storedTower(task), QString());
    QVERIFY(panel::page(f)->segments.isEmpty());
    QCOMPARE(panel::schemeCombo(f, "typeschemeComboBox")->count(), 0);
    QCOMPARE(f.window().taskState.archiveTaskId, 0);
    QCOMPARE(f.window().archiveRestoring, 0);
}

void TestArchiveRepeat::towerDialogRefusesToCloseWithoutAChoice()
{
    // Filled twice to show that refilling replaces entries: the count stays at one per opory row
    // plus the manual entry.
    towerDialog()->fillOporaCombo();
    towerDialog()->fillOporaCombo();
    const int towers = f.db().scalar(QStringLiteral("SELECT count(*) FROM opory")).toInt();
    QCOMPARE(dialogTowers()->count(), towers + 1);
    QCOMPARE(dialogTowers()->itemText(0), QStringLiteral("Ручной выбор параметров опоры"));
    QCOMPARE(dialogTowers()->findText(QStringLiteral("Ручной выбор параметров опоры")), 0);
    // No entry is preselected, which is what makes the dialog refuse to close below.
    QCOMPARE(dialogTowers()->currentIndex(), -1);

    // Shown non-modally; OK, close() and Escape must all leave it open while nothing is chosen,
    // and close() returns false when the close is refused.
    towerDialog()->show();
    towerDialog()->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
    QVERIFY(towerDialog()->isVisible());
    QVERIFY(!towerDialog()->close());
    QVERIFY(towerDialog()->isVisible());
    QTest::keyClick(towerDialog(), Qt::Key_Escape);
    QVERIFY(towerDialog()->isVisible());

    // Choosing a tower updates taskState.tower at once, before the dialog closes; after that,
    // close() succeeds.
    dialogTowers()->setCurrentIndex(dialogTowers()->findText(QStringLiteral("П110-1")));
    QCOMPARE(f.window().taskState.tower.id, 1);
    QVERIFY(towerDialog()->close());
    QVERIFY(!towerDialog()->isVisible());
}

// QTEST_MAIN supplies main with a QApplication; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestArchiveRepeat)
#include "tst_archiverepeat.moc"
