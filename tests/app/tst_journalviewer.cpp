/*
 * Drives the journal window CLogsFile against a seeded Log table: init gives every test a fresh
 * TestDatabase and a freshly shown window, and the tests set the user combo box and the two date
 * edits by object name, press the export button and check the outcome. Save dialogs are answered
 * through FileDialogAnswers, except in one test that drives Qt's own file dialog from a timer.
 * Message boxes are caught by MessageBoxWatcher, and a written workbook is read back with readXlsx
 * into JSON holding the sheet names, the cells and the column widths. The seeded rows sit just
 * inside and just outside the 5 to 7 March 2024 range, so each edge of the range is checked.
 */
#include "app/CLogsFile.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Both members are rebuilt in init and dropped in cleanup, so every test starts from the same
// seven rows and a window that has just been shown.
class tst_journalviewer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CLogsFile> m_window;

    // findChild searches every descendant of the window and returns null when no widget has that
    // name and type; callers use the result without a check, so each name used here must exist in
    // the window's form.
    template <typename T>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }

    // Picks the user and the range, and presses "Сохранить в Excel".
    void pressExport(const QString &user, const QDate &from, const QDate &to)
    {
        auto *users = child<QComboBox>("comboBox1");
        // findText gives -1 for a user not in the list, and setCurrentIndex(-1) leaves the combo
        // box with no user chosen.
        users->setCurrentIndex(users->findText(user));
        child<QDateEdit>("dateEdit1")->setDate(from);
        child<QDateEdit>("dateEdit2")->setDate(to);
        // click() emits the signal at once, so the export, its dialog and any message box have all
        // happened when this returns, and callers check them straight after.
        child<QPushButton>("pushButton")->click();
    }
    // The same, with the save dialog answered.
    void exportFor(const QString &user, const QDate &from, const QDate &to, FileDialogAnswers &dialogs)
    {
        pressExport(user, from, to);
        // A failed comparison here returns only from this helper, not from the test that called
        // it.
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().filter, QStringLiteral("Excel files (*.xlsx)"));
        QCOMPARE(dialogs.requests().first().defaultSuffix, QStringLiteral("xlsx"));
    }

private slots:
    void init();
    void cleanup();
    void showingListsTheJournalUsersAndResetsTheDates();
    void exportWritesTheUsersRowsOfTheWholeRange_data();
    void exportWritesTheUsersRowsOfTheWholeRange();
    void nameWithoutExtensionGetsIt();
    void realSaveDialogSpeaksRussian();
    void emptyRangeLeavesAnExistingFileAlone_data();
    void emptyRangeLeavesAnExistingFileAlone();
    void noUserInTheJournalWarns();
    void failedSaveReportsAFileError();
    void failedQueryShowsTheServerError();
};

void tst_journalviewer::init()
{
    m_db.reset(new TestDatabase);
    QVERIFY2(m_db->ok(), qPrintable(m_db->error()));
    // Rows one second before 5 March, at its first second, in the middle, at the last second of 7
    // March and at midnight after it, so an export of 5 to 7 March must take exactly the middle
    // three. A second user's name carries an apostrophe, doubled inside the SQL literal, and one
    // row has a NULL user name.
    QVERIFY(m_db->exec(QStringLiteral(
        "DELETE FROM Log;"
        "INSERT INTO Log (Date, Thread, Level, Logger, Message, Exception, UserName) VALUES "
        "('2024-03-04 23:59:59', '1', 'INFO', 'Vintaro.MainWindow', 'до начала', '', 'иванов'),"
        "('2024-03-05 00:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'первая', '', 'иванов'),"
        "('2024-03-06 12:30:00', '1', 'INFO', 'Vintaro.MainWindow', 'середина', '', 'иванов'),"
        "('2024-03-07 23:59:59', '1', 'INFO', 'Vintaro.MainWindow', 'последняя', '', 'иванов'),"
        "('2024-03-08 00:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'после конца', '', 'иванов'),"
        "('2024-03-06 08:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'вход', '', 'О''Нил'),"
        "('2024-03-06 09:00:00', '1', 'INFO', 'Vintaro.MainWindow', 'без имени', '', NULL)")));
    // Made only after the seed, because showing the window is what reads the user list, as the
    // hide and show in noUserInTheJournalWarns relies on.
    m_window.reset(new CLogsFile);
    m_window->show();
}

void tst_journalviewer::cleanup()
{
    // The window goes before the database it was shown against.
    m_window.reset();
    m_db.reset();
}

void tst_journalviewer::showingListsTheJournalUsersAndResetsTheDates()
{
    auto *users = child<QComboBox>("comboBox1");
    QStringList names;
    for (int i = 0; i < users->count(); ++i)
        names.append(users->itemText(i));
    // Sorted because only which names are listed is checked, not their order; the first user's
    // five rows give a single entry and the NULL row gives none.
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("О'Нил"), QStringLiteral("иванов")}));
    QCOMPARE(users->currentIndex(), 0);

    child<QDateEdit>("dateEdit1")->setDate(QDate(2026, 12, 12));
    // The date edit shows day.month.year, so 12 December 2026 reads "12.12.2026".
    QCOMPARE(child<QDateEdit>("dateEdit1")->text(), QStringLiteral("12.12.2026"));
    // Hiding and showing again must put both dates back to today, whatever was typed before.
    m_window->hide();
    m_window->show();
    QCOMPARE(child<QDateEdit>("dateEdit1")->date(), QDate::currentDate());
    QCOMPARE(child<QDateEdit>("dateEdit2")->date(), QDate::currentDate());
}

void tst_journalviewer::exportWritesTheUsersRowsOfTheWholeRange_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("rows"); // date | message per row

    // With 5 to 7 March the row at 23:59:59 of the last day is taken, while 4 March 23:59:59 and 8
    // March 00:00:00 stay out.
    QTest::newRow("last day up to midnight")
        << QStringLiteral("иванов") << QDate(2024, 3, 7)
        << QStringList({QStringLiteral("2024-03-05 00:00:00|первая"), QStringLiteral("2024-03-06 12:30:00|середина"),
                        QStringLiteral("2024-03-07 23:59:59|последняя")});
    // A range of a single day, 5 to 5 March, yields only the row at its midnight.
    QTest::newRow("one day") << QStringLiteral("иванов") << QDate(2024, 3, 5)
                             << QStringList({QStringLiteral("2024-03-05 00:00:00|первая")});
    QTest::newRow("name with an apostrophe") << QStringLiteral("О'Нил") << QDate(2024, 3, 7)
                                             << QStringList({QStringLiteral("2024-03-06 08:00:00|вход")});
}

void tst_journalviewer::exportWritesTheUsersRowsOfTheWholeRange()
{
    QFETCH(QString, user);
    QFETCH(QDate, to);
    QFETCH(QStringList, rows);

    MessageBoxWatcher boxes;
    const QString file = m_db->workDir() + QStringLiteral("/журнал.xlsx");
    FileDialogAnswers dialogs;
    dialogs.answer(file);
    // The start date is always 5 March; only the end date and the user vary per row of data.
    exportFor(user, QDate(2024, 3, 5), to, dialogs);
    QCOMPARE(boxes.seen().size(), 0);

    QString error;
    // readXlsx returns an empty object and fills the error text when the file cannot be read.
    const QJsonObject book = readXlsx(file, &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    QCOMPARE(book[QStringLiteral("sheets")].toArray(), QJsonArray({QStringLiteral("Log")}));
    const QJsonObject sheet = book[QStringLiteral("data")].toObject()[QStringLiteral("Log")].toObject();
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();

    const QStringList headers = {QStringLiteral("Дата"), QStringLiteral("Сообщение"), QStringLiteral("Имя пользователя")};
    const QStringList columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const double widths[] = {25, 100, 25};
    // Each header cell in row 1 must have its text, font size 14 and a medium last border, and its
    // column width must lie from the set width up to just under one more, so column B passes
    // anywhere from 100 to below 101.
    for (int c = 0; c < 3; ++c) {
        const QJsonObject header = cells[columns[c] + QStringLiteral("1")].toObject();
        QCOMPARE(header[QStringLiteral("value")].toString(), headers[c]);
        QCOMPARE(header[QStringLiteral("size")].toDouble(), 14.0);
        QCOMPARE(header[QStringLiteral("border")].toArray().last().toString(), QStringLiteral("medium"));
        const double width = sheet[QStringLiteral("widths")].toObject()[columns[c]].toDouble();
        QVERIFY2(width >= widths[c] && width < widths[c] + 1, qPrintable(columns[c]));
    }

    QStringList written;
    // Data starts in row 2 and is read until column A has no cell, so a gap in A would end the
    // list early.
    for (int r = 2; cells.contains(QStringLiteral("A%1").arg(r)); ++r) {
        const auto text = [&](const QString &column) {
            const QJsonObject cell = cells[column + QString::number(r)].toObject();
            // The cell type is put before the value, so "s2024-03-05 00:00:00" marks a text cell
            // and mid(1) leaves the value alone.
            return cell[QStringLiteral("type")].toString() + cell[QStringLiteral("value")].toString();
        };
        QCOMPARE(text(QStringLiteral("C")), QStringLiteral("s") + user);
        written.append(text(QStringLiteral("A")).mid(1) + QLatin1Char('|') + text(QStringLiteral("B")).mid(1));
        QCOMPARE(text(QStringLiteral("A")).left(1), QStringLiteral("s")); // the date stays a text
    }
    // Compared as a list, so the rows must also come in date order.
    QCOMPARE(written, rows);
}

void tst_journalviewer::nameWithoutExtensionGetsIt()
{
    MessageBoxWatcher boxes;
    const QString typed = m_db->workDir() + QStringLiteral("/март");
    FileDialogAnswers dialogs;
    dialogs.answer(typed);
    exportFor(QStringLiteral("иванов"), QDate(2024, 3, 5), QDate(2024, 3, 7), dialogs);
    QCOMPARE(boxes.seen().size(), 0);
    // The typed name without extension must not be written; the file appears with ".xlsx" added.
    QVERIFY(!QFile::exists(typed));
    QString error;
    const QJsonObject book = readXlsx(typed + QStringLiteral(".xlsx"), &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    const QJsonObject cells =
        book[QStringLiteral("data")].toObject()[QStringLiteral("Log")].toObject()[QStringLiteral("cells")].toObject();
    // B4 is the third data row (rows 2, 3, 4), so it holds the last message of the range.
    QCOMPARE(cells[QStringLiteral("B4")].toObject()[QStringLiteral("value")].toString(), QStringLiteral("последняя"));
}

// Qt's own save dialog, not its seam: Russian texts, parented to the journal
// window, and a typed name gets the extension.
void tst_journalviewer::realSaveDialogSpeaksRussian()
{
    MessageBoxWatcher boxes;
    const QString folder = m_db->workDir();
    QStringList seen;
    QWidget *dialogParent = nullptr;
    // The dialog runs its own modal loop inside the button click, so this timer, firing every 10
    // ms, is what reaches it; it returns early until a visible file dialog is the active modal
    // widget.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped first so the dialog is read and accepted only once.
        answer.stop();
        dialogParent = dialog->parentWidget();
        seen << dialog->windowTitle();
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            seen << label->text();
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            seen << button->text();
        // fileTypeCombo and fileNameEdit are object names inside Qt's widget-based file dialog, so
        // this works only when that dialog is used rather than a native one.
        seen << dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText();
        dialog->setDirectory(folder);
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("журнал"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    answer.start(10);
    pressExport(QStringLiteral("иванов"), QDate(2024, 3, 5), QDate(2024, 3, 7));
    // A timer still running means the dialog never came up.
    QVERIFY(!answer.isActive());
    QCOMPARE(dialogParent, m_window.get());
    // Ampersands mark shortcut letters in button and label texts and are dropped before comparing.
    for (QString &text : seen)
        text.remove(QLatin1Char('&'));
    for (const char *text : {"Сохранить как", "Перейти к:", "Имя файла:", "Типы файлов:", "Сохранить", "Отмена",
                             "Excel files (*.xlsx)"})
        QVERIFY2(seen.contains(QString::fromUtf8(text)), text);
    QVERIFY(QFile::exists(folder + QStringLiteral("/журнал.xlsx")));
    QCOMPARE(boxes.seen().size(), 0);
}

void tst_journalviewer::emptyRangeLeavesAnExistingFileAlone_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("asked"); // whether the save dialog came up
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // A start after the end warns before any dialog is asked for.
    QTest::newRow("start after end") << QDate(2024, 3, 7) << QDate(2024, 3, 5) << false << QStringLiteral("Внимание")
                                     << QStringLiteral("Дата начала позже даты конца");
    // February holds no rows, so the dialog is asked and answered, yet nothing is written and the
    // message gives the range in day.month.year form.
    QTest::newRow("no rows in the range")
        << QDate(2024, 2, 1) << QDate(2024, 2, 29) << true << QStringLiteral("Экспорт")
        << QStringLiteral("В журнале нет записей пользователя \"иванов\" с 01.02.2024 по 29.02.2024. Файл не записан.");
}

void tst_journalviewer::emptyRangeLeavesAnExistingFileAlone()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, asked);
    QFETCH(QString, title);
    QFETCH(QString, text);

    MessageBoxWatcher boxes;
    const QString file = m_db->workDir() + QStringLiteral("/old.xlsx");
    // A file with known content at the answered path shows whether the export touched it.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    FileDialogAnswers dialogs;
    dialogs.answer(file);
    pressExport(QStringLiteral("иванов"), from, to);
    QCOMPARE(dialogs.requests().size(), asked ? 1 : 0);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, title);
    QCOMPARE(boxes.seen().first().text, text);
    // The box must belong to the journal window itself.
    QCOMPARE(boxes.seen().first().window, QStringLiteral("CLogsFile"));
}

void tst_journalviewer::noUserInTheJournalWarns()
{
    // With every user name NULL, the reload by hide and show leaves the user list empty.
    QVERIFY(m_db->exec(QStringLiteral("UPDATE Log SET UserName = NULL")));
    m_window->hide();
    m_window->show();
    QCOMPARE(child<QComboBox>("comboBox1")->count(), 0);

    MessageBoxWatcher boxes;
    FileDialogAnswers dialogs;
    // Pressing export with no user chosen warns and never opens a save dialog.
    child<QPushButton>("pushButton")->click();
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Внимание"));
    QCOMPARE(boxes.seen().first().text, QStringLiteral("Выберите пользователя"));
}

void tst_journalviewer::failedSaveReportsAFileError()
{
    MessageBoxWatcher boxes;
    const QString folder = m_db->workDir() + QStringLiteral("/gone");
    QVERIFY(QDir().mkdir(folder));
    FileDialogAnswers dialogs;
    // The folder exists when the answer is given and is removed by the callback passed with it, so
    // the file cannot be created there.
    dialogs.answer(folder + QStringLiteral("/журнал.xlsx"), [folder] { QDir(folder).removeRecursively(); });
    exportFor(QStringLiteral("иванов"), QDate(2024, 3, 5), QDate(2024, 3, 7), dialogs);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    // The error text names the file that could not be saved.
    QVERIFY(boxes.sawText(QStringLiteral("журнал.xlsx")));
}

void tst_journalviewer::failedQueryShowsTheServerError()
{
    // Renaming the Date column makes the export query fail on the server.
    QVERIFY(m_db->exec(QStringLiteral("ALTER TABLE Log RENAME COLUMN Date TO Stamp")));
    MessageBoxWatcher boxes;
    const QString file = m_db->workDir() + QStringLiteral("/журнал.xlsx");
    FileDialogAnswers dialogs;
    dialogs.answer(file);
    exportFor(QStringLiteral("иванов"), QDate(2024, 3, 5), QDate(2024, 3, 7), dialogs);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    // The server's own message, naming the missing column, is shown, and no file is left behind.
    QVERIFY(boxes.sawText(QStringLiteral("date")));
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(tst_journalviewer)
#include "tst_journalviewer.moc"
