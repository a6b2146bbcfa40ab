/*
 * Opens each file the program hands to the desktop the way a user does, with a FakeDesktopOpener
 * set to end with a chosen exit code or to keep running, and checks what the user is told. The
 * data function pairs each place with an exit code and the box title and text expected. The test
 * writes the manual, the normative document and an archived workbook with its task row, logs in
 * with the journal on, and opens the file through openFrom. It then checks the files handed to the
 * opener, the boxes the program's MessageBoxWatcher recorded and, for the report, the journal's
 * new error row. A second test checks that opening returns before the opener ends.
 */
#include "exchange/CarchiveTaskForm.h"
#include "handbook/CnormDoc.h"
#include "tests/app/StartedProgramFixture.h"
#include "tests/support/FakeDesktopOpener.h"

#include <QAction>
#include <QDir>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

// Every place that hands a file to the desktop says, when the desktop's opener
// fails, which file it was, where it lies and how the opener ended.
class TestFileOpener : public QObject, protected StartedProgramFixture
{
    Q_OBJECT

private:
    // As the program names it: below the working folder the system reports.
    QString inWork(const QString &name) const
    {
        // canonicalPath resolves links and dot segments in the work folder, so the path compares
        // equal, string for string, with the one handed to the opener; it is empty for a folder
        // that does not exist.
        return QDir(QDir(m_db->workDir()).canonicalPath()).absoluteFilePath(name);
    }
    bool writeFile(const QString &path) const
    {
        // The doc, nomdoc and reports subfolders are created first; without them the open below
        // fails.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // True only when the file opened and all four bytes were written, so a test never runs
        // against a missing or empty file.
        return file.open(QIODevice::WriteOnly) && file.write("file") == 4;
    }
    // Opens the file of a place as the user would; the file it hands over.
    QString openFrom(const QString &place)
    {
        MainWindow &window = m_app->window;
        // Both manual places open the same file, one from the menu command and one from the tool
        // button.
        if (place == QLatin1String("manual") || place == QLatin1String("manual button")) {
            const QString manual = inWork(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf"));
            if (place == QLatin1String("manual"))
                window.findChild<QAction *>(QStringLiteral("action_20"))->trigger();
            else
                window.findChild<QToolButton *>(QStringLiteral("toolButton_6"))->click();
            // The expected path is returned whether or not anything was opened; the caller
            // compares it with what the opener received.
            return manual;
        }
        if (place == QLatin1String("document")) {
            window.findChild<QAction *>(QStringLiteral("action_14"))->trigger();
            auto *table = window.normDoc->findChild<QTableWidget *>(QStringLiteral("tableWidget1"));
            // The click on the row's centre selects it, and openButton acts on the selected row.
            const QRect row = table->visualItemRect(table->item(1, 1)); // "PUE.pdf"
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
            window.normDoc->findChild<QPushButton *>(QStringLiteral("openButton"))->click();
            return inWork(QStringLiteral("nomdoc/PUE.pdf"));
        }
        // Any other place, such as "report", falls through to the task archive.
        window.findChild<QAction *>(QStringLiteral("action_5"))->trigger();
        auto *table = window.archiveTaskForm->findChild<QTableWidget *>(QStringLiteral("tableWidget1"));
        const QString workbook = inWork(QStringLiteral("reports/Отчет 1.xlsx"));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Column 5 of each archive row holds a button whose object name is its file's path;
            // only the button naming the workbook is clicked.
            auto *open = qobject_cast<QPushButton *>(table->cellWidget(row, 5));
            if (open->objectName() == workbook)
                open->click();
        }
        return workbook;
    }

private slots:
    void init() { openDatabase(); }
    void cleanup() { closeProgram(); }
    void eachPlaceSaysWhatTheOpenerFound_data();
    void eachPlaceSaysWhatTheOpenerFound();
    void openingWaitsForNoOpener();
};

void TestFileOpener::eachPlaceSaysWhatTheOpenerFound_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("title");
    // For the row "manual, no program" the expected text is the manual prefix, with the file's
    // path in place of %1, followed by the code 3 sentence.
    QTest::addColumn<QString>("text"); // %1: the file's full path; empty: no box

    const QString manual = QStringLiteral("Не удалось открыть руководство пользователя:\n%1\n\n");
    const QString document =
        QStringLiteral("Файл не открыт: система не смогла запустить программу для файлов этого типа.\n%1\n\n");
    const QString report = QStringLiteral("Файл есть, но ни одно приложение не открыло его:\n%1\n\nУстановите "
                                          "программу для просмотра таких файлов или откройте файл вручную.\n\n");
    const QString noProgram = QStringLiteral(
        "Программа открытия файлов (xdg-open) завершилась с кодом 3: не найдена программа для файлов этого типа.");
    const QString programFailed = QStringLiteral("Программа открытия файлов (xdg-open) завершилась с кодом 4: "
                                                 "программа для файлов этого типа не смогла его открыть.");
    // With this code the opener never ends, so its row expects no box at all.
    const int running = FakeDesktopOpener::kKeepsRunning;
    QTest::newRow("manual, no program") << "manual" << 3 << "Ошибка файла" << manual + noProgram;
    QTest::newRow("manual from its button, the program failed")
        << "manual button" << 4 << "Ошибка файла" << manual + programFailed;
    QTest::newRow("manual opened") << "manual" << 0 << "" << "";
    QTest::newRow("document, no program") << "document" << 3 << "Ошибка файла" << document + noProgram;
    QTest::newRow("document, an unknown code")
        << "document" << 9 << "Ошибка файла"
        << document + QStringLiteral("Программа открытия файлов (xdg-open) завершилась с кодом 9.");
    // An opener that runs on is running the program it found.
    QTest::newRow("document, the opener runs on") << "document" << running << "" << "";
    QTest::newRow("archived report, no program") << "report" << 3 << "Ошибка" << report + noProgram;
    QTest::newRow("archived report opened") << "report" << 0 << "" << "";
}

void TestFileOpener::eachPlaceSaysWhatTheOpenerFound()
{
    QFETCH(QString, place);
    QFETCH(int, exitCode);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QVERIFY(writeFile(inWork(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf"))));
    QVERIFY(writeFile(inWork(QStringLiteral("nomdoc/PUE.pdf"))));
    const QString workbook = inWork(QStringLiteral("reports/Отчет 1.xlsx"));
    QVERIFY(writeFile(workbook));
    // The task's result column holds the workbook path, which is what gives the archive row its
    // open button.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO TASK (l_id, l_segment, scheme_id, opory, vlt_id, culc_rezalt, "
                                      "data_calc, user_who_calc, createComment) VALUES (4, '1:5;90;11.67;0.6;0.9;-5;|', "
                                      "13, '0;9;5.39;8.6', 5, '%1', '2024-03-01 10:00:00', 'admin', 'Плавка')")
                           .arg(workbook)));
    startWithJournal();
    // The highest log Id before opening, or 0 on an empty journal, so only rows this test row adds
    // are checked.
    const QString mark = m_db->scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log"));
    FakeDesktopOpener opener(exitCode);

    const QString file = openFrom(place);
    // What the opener found is told once it has ended.
    if (exitCode != FakeDesktopOpener::kKeepsRunning)
        QTRY_COMPARE(opener.openersPending(), 0);
    // QTRY_COMPARE turns the event loop until the list matches or the timeout passes, so a
    // hand-over made from a queued event still counts.
    QTRY_COMPARE(opener.givenFiles(), QStringList{file});
    if (text.isEmpty()) {
        QVERIFY(m_app->boxes.seen().isEmpty());
        return;
    }
    QCOMPARE(m_app->boxes.seen().size(), 1);
    QCOMPARE(m_app->boxes.seen().first().title, title);
    // toNativeSeparators gives the path as the box shows it on the platform, for example with
    // backslashes on Windows.
    QCOMPARE(m_app->boxes.seen().first().text, text.arg(QDir::toNativeSeparators(file)));
    // Only the archive writes its failure to the journal; rows come back as "Level|Message".
    if (place == QLatin1String("report"))
        QCOMPARE(m_db->rows(QStringLiteral("SELECT Level, Message FROM Log WHERE Id > %1 AND Level = 'ERROR'").arg(mark)),
                 QStringList{QStringLiteral("ERROR|Архив задач: Ошибка открытия файла:") + workbook});
}

// An opener running the viewer it found in the foreground, as xdg-open does
// without a desktop, holds nothing up: the window goes on as soon as it started.
void TestFileOpener::openingWaitsForNoOpener()
{
    QVERIFY(writeFile(inWork(QStringLiteral("doc/Руководство_пользователя_Винтаро_4_0.pdf"))));
    start();
    FakeDesktopOpener opener(FakeDesktopOpener::kKeepsRunning);
    bool queuedEventHandled = false;
    // The timer fires only when the event loop turns, so a local loop spun inside openFrom while
    // waiting on the opener would set the flag early.
    QTimer::singleShot(0, this, [&queuedEventHandled] { queuedEventHandled = true; });

    const QString manual = openFrom(QStringLiteral("manual"));
    // No event was handled inside the call: nothing waited there for the opener.
    QVERIFY(!queuedEventHandled);
    QCOMPARE(opener.openersPending(), 1);
    QTRY_VERIFY(queuedEventHandled);
    QTRY_COMPARE(opener.givenFiles(), QStringList{manual});
    // Still pending after the events ran: the program neither waited for the opener nor ended it.
    QCOMPARE(opener.openersPending(), 1);
    QVERIFY(m_app->boxes.seen().isEmpty());
}

QTEST_MAIN(TestFileOpener)
#include "tst_fileopener.moc"
