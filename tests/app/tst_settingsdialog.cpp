/*
 * Tests the general settings dialog against the single CONFIG row. Each test builds its own
 * database, writes the login to the ini, starts the program through OpenDialog and shows the
 * dialog that the main window owns. wholeRow reads every column the dialog handles in a fixed
 * order, so a snapshot taken before an action and compared after it proves nothing was written.
 * Cases cover display formatting, conversion of decimal commas on save, the warning text for each
 * bad field, an unknown exit mode, cancel, a save the server refuses, a read-only role and the
 * unused log-file tick.
 */
#include "data/CconfigurationForm.h"
#include "data/PasswordHash.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// The column order is relied on: saveConvertsAndWritesTheFixedValues compares fields 0 to 16,
// presision through periodUpdate, and leaves out lastUpdate and valueOfDefault.
const QString wholeRow = QStringLiteral(
    "SELECT presision, maxTime, nominTime, maxInTime, maxInRepit, fullResult, ranges, BackupDB, BackupLog, log, "
    "AutoCrash, archiveday, openXls, createComment, saveOnExit, checkUpdate, periodUpdate, lastUpdate, "
    "valueOfDefault FROM CONFIG");

// Adds lookups by object name to the started program; findChild returns null when no child has
// that name or type.
struct OpenDialog : StartedProgram
{
    CconfigurationForm *dialog() const { return window.configurationForm; }
    QLineEdit *edit(const char *name) const { return dialog()->findChild<QLineEdit *>(QLatin1String(name)); }
    template <typename T>
    T *widget(const char *name) const
    {
        return dialog()->findChild<T *>(QLatin1String(name));
    }
    void press(const char *button) const { widget<QPushButton>(button)->click(); }
};
}

class TestSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void showDisplaysTheStoredRow();
    void saveConvertsAndWritesTheFixedValues();
    void invalidFieldWritesNothing_data();
    void invalidFieldWritesNothing();
    void unknownSaveOnExitIsSavedAsAsk();
    void cancelWritesNothing();
    void refusedSaveKeepsTheDialog_data();
    void refusedSaveKeepsTheDialog();
    void withoutTheEditRightTheDialogOnlyShows();
    void logFileTickSaysNothingActsOnIt();
};

void TestSettingsDialog::showDisplaysTheStoredRow()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // presision is stored as 0.0000001 so the edit is expected to show it in exponent form,
    // "1e-07".
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET presision = 0.0000001, createComment = 1")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    QVERIFY(app.loggedIn());
    app.dialog()->show();
    QCOMPARE(app.dialog()->windowTitle(), QStringLiteral("Общие"));
    QCOMPARE(app.dialog()->windowModality(), Qt::ApplicationModal);
    QCOMPARE(app.edit("presisionTextBox")->text(), QStringLiteral("1e-07"));
    QCOMPARE(app.edit("maxTimeTextBox")->text(), QStringLiteral("120"));
    QCOMPARE(app.edit("nominTimeTextBox")->text(), QStringLiteral("40"));
    QCOMPARE(app.edit("maxInTimeTextBox")->text(), QStringLiteral("90"));
    QCOMPARE(app.edit("archiveDayTextBox")->text(), QStringLiteral("30"));
    QVERIFY(!app.edit("maxInRepitTextBox")->isVisible());
    QVERIFY(app.widget<QRadioButton>("radioButton3")->isChecked());
    QVERIFY(app.widget<QCheckBox>("rangesCheckBox")->isChecked());
    QVERIFY(app.widget<QCheckBox>("logCheckBox")->isChecked());
    QVERIFY(!app.widget<QCheckBox>("ValueOfDefaultCheckBox")->isChecked());
    QVERIFY(app.widget<QCheckBox>("checkComment")->isChecked());
    // The comment tick shows the stored 1 but cannot be changed here.
    QVERIFY(!app.widget<QCheckBox>("checkComment")->isEnabled());
    // An unknown range name yields 0.0 even though a default text "def" is passed.
    QCOMPARE(app.dialog()->rangeValue(QStringLiteral("nothing"), QStringLiteral("def")), 0.0);
    // The exit group's caption reads whole, in its title.
    const auto *exitGroup = qobject_cast<QGroupBox *>(app.widget<QRadioButton>("radioButton1")->parentWidget());
    QVERIFY(exitGroup);
    QCOMPARE(exitGroup->title(), QStringLiteral("Сохранение введенных данных на экране при выходе из программы"));
    QVERIFY(exitGroup->findChildren<QLabel *>().isEmpty());
}

void TestSettingsDialog::saveConvertsAndWritesTheFixedValues()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Sets nonzero values for fields the dialog is expected to write back as fixed values, so any
    // that were left alone would show in the row.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET fullResult = 1, backupLog = 1, autocrash = 1, checkUpdate = 1, "
                                   "periodUpdate = 5, maxInRepit = 117.5, createComment = 1")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    app.dialog()->show();
    app.edit("presisionTextBox")->setText(QStringLiteral("0,25"));
    app.edit("archiveDayTextBox")->setText(QStringLiteral("45"));
    app.widget<QCheckBox>("ValueOfDefaultCheckBox")->setChecked(true);
    app.widget<QCheckBox>("openXlsCheckBox")->setChecked(false);
    app.widget<QRadioButton>("radioButton2")->setChecked(true);
    app.press("pushButton");
    QVERIFY(app.boxes.seen().isEmpty());
    QVERIFY(!app.dialog()->isVisible());
    // fullResult, BackupLog, AutoCrash and checkUpdate go from 1 to 0, periodUpdate from 5 to
    // 3650, and maxInRepit keeps 117.5. "0,25" is written as 0.25, openXls as 0 and saveOnExit as
    // 1 from radioButton2.
    QCOMPARE(db.rows(wholeRow).value(0).section(QLatin1Char('|'), 0, 16),
             QStringLiteral("0.25|120|40|90|117.5|0|1|1|0|1|0|45|0|1|1|0|3650"));
    QCOMPARE(app.window.config->presision, 0.25);
    QCOMPARE(app.window.config->saveOnExit, 1);
    QVERIFY(app.window.valueOfDefault);
    app.dialog()->show();
    QCOMPARE(app.edit("presisionTextBox")->text(), QStringLiteral("0.25"));
}

void TestSettingsDialog::invalidFieldWritesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    // Each warning names the field's label, and the positive suffix is added only for values at
    // zero or below.
    const QString step = QStringLiteral("Неверное число в поле \"Точность расчета, мин:\"");
    const QString maximum = QStringLiteral("Неверное число в поле \"Максимальная длительность плавки, мин:\"");
    const QString nominal = QStringLiteral("Неверное число в поле \"Номинальное время плавки, мин:\"");
    const QString positive = QStringLiteral(" (нужно число больше нуля)");
    QTest::newRow("empty maximum time") << "maxTimeTextBox" << "" << maximum;
    QTest::newRow("statement in a number") << "presisionTextBox" << "1, fullResult=1" << step;
    QTest::newRow("letters") << "nominTimeTextBox" << "сорок" << nominal;
    QTest::newRow("infinity") << "maxInTimeTextBox" << "inf"
                              << QStringLiteral("Неверное число в поле \"В длительном режиме, °С:\"");
    // Day counts must be whole numbers, so "3,5" is rejected while "0,25" is accepted as a time
    // step.
    QTest::newRow("fractional days") << "archiveDayTextBox" << "3,5"
                                     << QStringLiteral("Неверное число в поле \"Срок хранения, дней:\"");
    // The calculation can use none of these at zero or below.
    QTest::newRow("zero time step") << "presisionTextBox" << "0" << step + positive;
    QTest::newRow("negative time step") << "presisionTextBox" << "-0,5" << step + positive;
    QTest::newRow("zero maximum time") << "maxTimeTextBox" << "0,0" << maximum + positive;
    QTest::newRow("negative maximum time") << "maxTimeTextBox" << "-120" << maximum + positive;
    QTest::newRow("zero nominal time") << "nominTimeTextBox" << "0" << nominal + positive;
    QTest::newRow("negative nominal time") << "nominTimeTextBox" << "-1e-9" << nominal + positive;
}

void TestSettingsDialog::invalidFieldWritesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    const QStringList stored = db.rows(wholeRow);
    app.dialog()->show();
    // The time step is set to a valid value first, so only the row's field is bad; rows aimed at
    // presisionTextBox overwrite it on the next line.
    app.edit("presisionTextBox")->setText(QStringLiteral("0,5"));
    app.edit(field.toLatin1().constData())->setText(text);
    app.press("pushButton");
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(app.boxes.seen().first().text, warning);
    QCOMPARE(app.boxes.seen().first().window, QStringLiteral("CconfigurationForm"));
    QVERIFY(app.dialog()->isVisible());
    // The whole row must be unchanged, and the dialog must stay open for the user to correct the
    // field.
    QCOMPARE(db.rows(wholeRow), stored);
}

void TestSettingsDialog::unknownSaveOnExitIsSavedAsAsk()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // 7 matches none of the three radio buttons, so none is checked when the dialog shows.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET saveOnExit = 7")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    app.dialog()->show();
    for (const char *choice : {"radioButton1", "radioButton2", "radioButton3"})
        QVERIFY(!app.widget<QRadioButton>(choice)->isChecked());
    app.press("pushButton");
    // Saving with no button checked writes 2, the mode that asks on exit.
    QCOMPARE(db.scalar(QStringLiteral("SELECT saveOnExit FROM CONFIG")), QStringLiteral("2"));
}

void TestSettingsDialog::cancelWritesNothing()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    const QStringList stored = db.rows(wholeRow);
    app.dialog()->show();
    app.edit("maxTimeTextBox")->setText(QStringLiteral("60"));
    // pushButton_2 closes without saving, and showing the dialog again reloads the stored 120
    // rather than the typed 60.
    app.press("pushButton_2");
    QVERIFY(!app.dialog()->isVisible());
    QCOMPARE(db.rows(wholeRow), stored);
    app.dialog()->show();
    QCOMPARE(app.edit("maxTimeTextBox")->text(), QStringLiteral("120"));
}

void TestSettingsDialog::refusedSaveKeepsTheDialog_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("message");
    // One row makes the server reject maxTime values of 1000 and above; the other removes the row
    // the dialog would update.
    QTest::newRow("server rule") << "ALTER TABLE CONFIG ADD CONSTRAINT short_melting CHECK (maxTime < 1000)"
                                 << "short_melting";
    QTest::newRow("row deleted meanwhile") << "DELETE FROM CONFIG" << "Запись не найдена: она удалена.";
}

void TestSettingsDialog::refusedSaveKeepsTheDialog()
{
    QFETCH(QString, arrange);
    QFETCH(QString, message);
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    QVERIFY(app.loggedIn());
    app.dialog()->show();
    // The arrangement runs after the dialog has loaded its values, and the snapshot is taken
    // afterwards, so the comparison covers the refused save alone; after the delete the snapshot
    // is empty.
    QVERIFY(db.exec(arrange));
    const QStringList stored = db.rows(wholeRow);
    app.edit("maxTimeTextBox")->setText(QStringLiteral("2000"));
    app.press("pushButton");
    QCOMPARE(app.boxes.seen().size(), 1);
    QCOMPARE(app.boxes.seen().first().title, QStringLiteral("Ошибка"));
    QVERIFY2(app.boxes.sawText(message), qPrintable(app.boxes.seen().first().text));
    QCOMPARE(app.boxes.seen().first().window, QStringLiteral("CconfigurationForm"));
    QVERIFY(app.dialog()->isVisible());
    QCOMPARE(app.edit("maxTimeTextBox")->text(), QStringLiteral("2000"));
    QCOMPARE(db.rows(wholeRow), stored);
    // The in-memory configuration keeps the old maximum time when the save is refused.
    QCOMPARE(app.window.config->maxTime, 120.0);
}

void TestSettingsDialog::withoutTheEditRightTheDialogOnlyShows()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // Role 3 reads the settings but may not edit them.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) VALUES "
                                   "('reader', '%1', 3, 0)")
                        .arg(PasswordHash::hash(QStringLiteral("secret")))));
    db.writeIni(QStringLiteral("reader"), QStringLiteral("secret"));
    OpenDialog app;
    QVERIFY(app.loggedIn());
    const QStringList stored = db.rows(wholeRow);
    app.dialog()->show();
    QCOMPARE(app.edit("maxTimeTextBox")->text(), QStringLiteral("120"));
    for (const char *field : {"presisionTextBox", "maxTimeTextBox", "nominTimeTextBox", "maxInTimeTextBox",
                              "archiveDayTextBox"})
        QVERIFY2(app.edit(field)->isReadOnly(), field);
    for (const char *box : {"rangesCheckBox", "ValueOfDefaultCheckBox", "backupDbCheckBox", "logCheckBox",
                            "openXlsCheckBox"})
        QVERIFY2(!app.widget<QCheckBox>(box)->isEnabled(), box);
    QVERIFY(!app.widget<QRadioButton>("radioButton1")->isEnabled());
    QVERIFY(!app.widget<QPushButton>("pushButton")->isEnabled());
    // Only the cancel button stays usable, so the dialog can still be closed.
    QVERIFY(app.widget<QPushButton>("pushButton_2")->isEnabled());

    // Even a save that reaches the dialog writes nothing.
    app.edit("maxTimeTextBox")->setText(QStringLiteral("60"));
    // Calls the save slot directly, past the disabled button, so the unchanged row shows that the
    // refusal does not rest on the button state alone.
    QVERIFY(QMetaObject::invokeMethod(app.dialog(), "on_pushButton_clicked"));
    QCOMPARE(db.rows(wholeRow), stored);
    app.press("pushButton_2");
    QVERIFY(!app.dialog()->isVisible());
}

// Nothing stores the "Лог-файл" tick or copies the log file: the dialog says so
// beside the tick, which cannot be set and so cannot come back unset.
void TestSettingsDialog::logFileTickSaysNothingActsOnIt()
{
    TestDatabase db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    // BackupLog is stored as 1, yet the tick is expected unchecked, so the dialog does not display
    // this column.
    QVERIFY(db.exec(QStringLiteral("UPDATE CONFIG SET backupLog = 1")));
    db.writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
    OpenDialog app;
    QVERIFY(app.loggedIn());
    app.dialog()->show();
    app.widget<QTabWidget>("tabWidget")->setCurrentIndex(2); // "Прочее"
    auto *tick = app.widget<QCheckBox>("backup_LogCheckBox");
    QCOMPARE(tick->text(), QStringLiteral("Лог-файл"));
    QVERIFY(!tick->isChecked());
    QVERIFY(!tick->isEnabled());
    auto *note = app.widget<QLabel>("backupLogNote");
    QVERIFY(note);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("(не используется: копия лог-файла не создается)"));
    // The note must sit in the same parent as the tick, and the screenshot records how the two
    // look together.
    QCOMPARE(note->parentWidget(), tick->parentWidget());
    app.dialog()->grab().save(screenshotPath(QStringLiteral("settings-log-file-note.png")));
    // The editing right enables the other ticks, never this one.
    QVERIFY(app.widget<QCheckBox>("backupDbCheckBox")->isEnabled());
    app.press("pushButton");
    // Saving writes BackupLog back as 0, and showing the dialog again leaves the tick unchecked
    // and disabled.
    QCOMPARE(db.scalar(QStringLiteral("SELECT BackupLog FROM CONFIG")), QStringLiteral("0"));
    app.dialog()->show();
    QVERIFY(!tick->isChecked());
    QVERIFY(!tick->isEnabled());
}

QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
