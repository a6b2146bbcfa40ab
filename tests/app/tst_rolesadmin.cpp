/*
 * Drives the role-rights window against a test database. Each test gets a fresh database and a
 * logged-in program, and reaches the window through its menu action. It selects roles in the combo
 * box, sets the ten right check boxes and presses save. Checks compare the boxes with the
 * UsersRole row, both turned into "|"-joined "t"/"f" strings through the shared rights table, so
 * the box order and the column order must stay in step. Message boxes the program raised are read
 * back from the started program's recorder.
 */
#include "app/CAdministrationRoles.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <memory>

namespace {

// Check box and UsersRole column of each right.
const QList<QPair<const char *, const char *>> rights = {
    {"cSysCreate", "IsSysCreate"},   {"cSysEdit", "IsSysEdit"},     {"cSysRead", "IsSysRead"},
    {"cSysPrint", "IsSysPrint"},     {"cSysDelete", "IsSysDelete"}, {"cCalcCreate", "IsCalcCreate"},
    {"cCalcEdit", "IsCalcEdit"},     {"cCalcRead", "IsCalcRead"},   {"cCalcPrint", "IsCalcPrint"},
    {"cCalcDelete", "IsCalcDelete"},
};

// Builds the select list for stored() by joining each right's column name with commas, in table
// order, giving "IsSysCreate,IsSysEdit,...,IsCalcDelete".
QString rightColumns()
{
    QStringList columns;
    for (const auto &right : rights)
        columns.append(QLatin1String(right.second));
    return columns.join(QLatin1Char(','));
}

} // namespace

class tst_rolesadmin : public QObject
{
    Q_OBJECT

private:
    // Created fresh in each init and destroyed in each cleanup, so no test sees another's rows.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;

    // The roles window belongs to the started program's main window; the tests never create one of
    // their own.
    CAdministrationRoles *window() const { return m_app->window.administrationRoles; }
    QCheckBox *box(const char *name) const { return window()->findChild<QCheckBox *>(QLatin1String(name)); }
    QComboBox *roles() const { return window()->findChild<QComboBox *>(QStringLiteral("comboBox1")); }

    // Hides the window first so the visibility check proves that the menu action showed it, not an
    // earlier state.
    void open()
    {
        window()->hide();
        m_app->window.findChild<QAction *>(QStringLiteral("action_18"))->trigger();
        QVERIFY(window()->isVisible());
    }
    // findData gives -1 for an id not in the combo, and setCurrentIndex(-1) then clears the
    // selection instead of failing.
    void selectRole(int id) { roles()->setCurrentIndex(roles()->findData(id)); }
    // The boxes as "t"/"f" in column order, as the table would show them.
    QString boxes() const
    {
        QStringList states;
        for (const auto &right : rights)
            states.append(box(right.first)->isChecked() ? QStringLiteral("t") : QStringLiteral("f"));
        return states.join(QLatin1Char('|'));
    }
    // Only the first row is returned, and value(0) yields an empty string when the id has no row.
    // The id is formatted straight into the SQL, so only integers are passed.
    QString stored(int id) const
    {
        return m_db->rows(QStringLiteral("SELECT %1 FROM UsersRole WHERE Id = %2").arg(rightColumns()).arg(id)).value(0);
    }
    void save() { window()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click(); }

private slots:
    void init();
    void cleanup();
    void showingSelectsTheFirstRoleWithItsRights();
    void savingWritesExactlyTheUncheckedRight_data();
    void savingWritesExactlyTheUncheckedRight();
    void aSecondSaveKeepsTheFirst();
    void missingRightsShowUncheckedAndAreSavedFalse();
    void failedSaveShowsTheServerError();
    void roleDeletedMeanwhileIsReported();
};

// The ini must hold the admin login before the program starts, so that loggedIn can succeed; every
// test then begins with the window already open.
void tst_rolesadmin::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    m_app.reset(new StartedProgram);
    QVERIFY(m_app->loggedIn());
    open();
}

// The program is destroyed before the database it was started against.
void tst_rolesadmin::cleanup()
{
    m_app.reset();
    m_db.reset();
}

void tst_rolesadmin::showingSelectsTheFirstRoleWithItsRights()
{
    const QStringList stored = m_db->rows(QStringLiteral("SELECT Id, Name FROM UsersRole"));
    QCOMPARE(roles()->count(), stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        // Item data holds the id, which is the first field of each row. The text is compared with
        // section from field 1 to the end, so a name containing "|" still compares whole.
        QCOMPARE(roles()->itemData(i).toString(), stored[i].section(QLatin1Char('|'), 0, 0));
        QCOMPARE(roles()->itemText(i), stored[i].section(QLatin1Char('|'), 1));
    }
    QCOMPARE(roles()->currentIndex(), 0);
    // The first role's rights must be loaded on show, without any selection by the user.
    QCOMPARE(boxes(), this->stored(roles()->itemData(0).toInt()));

    selectRole(3); // a dispatcher: reads, but does not create
    QCOMPARE(boxes(), this->stored(3));
    QVERIFY(!box("cSysCreate")->isChecked());
    QVERIFY(box("cSysRead")->isChecked());
}

void tst_rolesadmin::savingWritesExactlyTheUncheckedRight_data()
{
    QTest::addColumn<int>("right");
    for (int i = 0; i < rights.size(); ++i)
        QTest::newRow(rights[i].first) << i;
}

void tst_rolesadmin::savingWritesExactlyTheUncheckedRight()
{
    QFETCH(int, right);
    // Role 3 is captured before the save so the last checks can prove that saving role 2 touched
    // only its own row.
    const QString otherRole = stored(3);
    selectRole(2);
    // Checking every box before unchecking one makes the expected row all "t" except the chosen
    // index; for row cSysRead (index 2) that is "t|t|f|t|t|t|t|t|t|t".
    for (const auto &each : rights)
        box(each.first)->setChecked(true);
    box(rights[right].first)->setChecked(false);
    save();

    QStringList expected;
    for (int i = 0; i < rights.size(); ++i)
        expected.append(i == right ? QStringLiteral("f") : QStringLiteral("t"));
    QCOMPARE(stored(2), expected.join(QLatin1Char('|')));
    QCOMPARE(stored(3), otherRole);
    // A successful save must raise no message box at all.
    QVERIFY(m_app->boxes.seen().isEmpty());
}

void tst_rolesadmin::aSecondSaveKeepsTheFirst()
{
    selectRole(2);
    box("cSysPrint")->setChecked(false);
    save();
    // Switching to role 3 and back makes the boxes show role 2 again before the second save. The
    // final query then needs both unchecked rights false and an untouched right still true.
    selectRole(3);
    selectRole(2);
    QVERIFY(!box("cSysPrint")->isChecked());
    box("cCalcEdit")->setChecked(false);
    save();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT IsSysPrint, IsCalcEdit, IsSysRead FROM UsersRole WHERE Id = 2")),
             QStringList(QStringLiteral("f|f|t")));
}

void tst_rolesadmin::missingRightsShowUncheckedAndAreSavedFalse()
{
    // The rights are set to NULL behind the window's back, and open() is called again before role
    // 4 is selected. The test expects NULL to show as unchecked and to be written back as false.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE UsersRole SET IsSysEdit = NULL, IsCalcRead = NULL WHERE Id = 4")));
    open();
    selectRole(4);
    QVERIFY(!box("cSysEdit")->isChecked());
    QVERIFY(!box("cCalcRead")->isChecked());
    QVERIFY(box("cSysCreate")->isChecked());
    save();
    QCOMPARE(m_db->rows(QStringLiteral("SELECT IsSysEdit, IsCalcRead FROM UsersRole WHERE Id = 4")),
             QStringList(QStringLiteral("f|f")));
}

void tst_rolesadmin::failedSaveShowsTheServerError()
{
    // The CHECK constraint makes the server reject any row whose IsSysRead is false, so unchecking
    // that box forces this save to fail.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE UsersRole ADD CONSTRAINT reading_stays CHECK (IsSysRead)")));
    const QString before = stored(2);
    selectRole(2);
    box("cSysRead")->setChecked(false);
    save();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY(m_app->boxes.sawText(QStringLiteral("reading_stays")));
    QCOMPARE(m_app->boxes.seen().first().window, QStringLiteral("CAdministrationRoles"));
    QCOMPARE(stored(2), before);
    QVERIFY(window()->isVisible());
}

void tst_rolesadmin::roleDeletedMeanwhileIsReported()
{
    selectRole(4);
    // Role 4 is deleted after it was selected. The table and the Log count are captured after the
    // delete, so the later comparisons show that the save added no row and no journal entry. The
    // role must also leave the combo box.
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM UsersRole WHERE Id = 4")));
    const QStringList roles = m_db->rows(QStringLiteral("SELECT * FROM UsersRole ORDER BY Id"));
    const QString journal = m_db->scalar(QStringLiteral("SELECT count(*) FROM Log"));
    box("cSysPrint")->setChecked(false);
    save();
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(m_app->boxes.seen().first().text, QStringLiteral("Запись не найдена: она удалена."));
    QCOMPARE(m_db->rows(QStringLiteral("SELECT * FROM UsersRole ORDER BY Id")), roles);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM Log")), journal);
    QCOMPARE(this->roles()->findData(4), -1);
    QVERIFY(window()->isVisible());
}

QTEST_MAIN(tst_rolesadmin)
#include "tst_rolesadmin.moc"
