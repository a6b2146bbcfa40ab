/*
 * Tests the open and save commands of the result window after a one-segment AC run: button1 opens,
 * button3 is clicked between runs in the closing case, and button5 saves. init makes a fresh
 * temporary folder with an "output" subfolder and makes it the current directory, so reports land
 * in ./output. UrlRecorder collects the files handed to the desktop, MessageBoxWatcher the boxes
 * shown and FileDialogAnswers the dialog requests and answers. cleanup tears these down, restores
 * the directory and fails the test if any slot warning was seen. The host records the mode, the
 * kind and the archived paths, which the tests check.
 */
#include "calc/CRasPG.h"
#include "results/CResultForm.h"
#include "results/CXlsxWorkbook.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/support/FakeDesktopOpener.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// The open and save commands of the result window after an AC run.
class tst_reportcommands : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole object and checked in cleanup after each test.
    SlotWarnings m_slotWarnings;
    // A new folder per test, so output files never carry over.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_oldDir;
    // Tests reset this to null to leave the desktop with no handler for the file.
    std::unique_ptr<UrlRecorder> m_urls;
    std::unique_ptr<PlainResultsHost> m_host;
    std::unique_ptr<CResultForm> m_form;
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    AcResults m_results{};

    // Relative to the current directory, which init sets to the temporary folder.
    QString output() const { return QDir::current().filePath(QStringLiteral("output")); }
    QStringList outputFiles() const { return QDir(output()).entryList(QDir::Files); }
    void click(const char *name) { m_form->findChild<QPushButton *>(QLatin1String(name))->click(); }
    // An AC run over one segment, as the Calculate command makes it.
    void runAc()
    {
        // The kind the form is told it reports; the open and save tests change it to check kind
        // matching.
        m_host->kind = QStringLiteral("AC");
        m_params[0].scheme = CRasPG::c3FKz;
        m_params[0].uLin1 = 35;
        CalcSettings settings;
        settings.presision = 1;
        settings.maxTime = 120;
        // A zero iced length gives the run nothing to melt, so it ends at once.
        m_segments[0].Lgu = 0; // nothing to melt: the run ends at once
        m_form->runBySegment(m_segments, 1, m_params, &m_results, settings, TrosTables{});
    }

private slots:
    void init();
    void cleanup();
    void openWritesANewTemporaryReportEachTime();
    void openWithoutAReportOfItsKind_data();
    void openWithoutAReportOfItsKind();
    void openWithoutOutputFolderShowsTheFailure();
    void openerThatFailsIsNamed();
    void saveArchivesWhatWasWritten_data();
    void saveArchivesWhatWasWritten();
    void saveKeepsTheOtherSheetsOfAnExistingWorkbook();
    void saveOfAKindWithoutReportDoesNothing();
};

void tst_reportcommands::init()
{
    m_work.reset(new QTemporaryDir);
    QVERIFY(m_work->isValid());
    // Saved before the change so cleanup can go back.
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_work->path());
    QDir().mkdir(QStringLiteral("output"));
    m_urls.reset(new UrlRecorder);
    m_host.reset(new PlainResultsHost);
    m_host->settings.maxTime = 120;
    m_host->names = QStringList{QStringLiteral("Северный-1")};
    m_form.reset(new CResultForm(m_host.get()));
    m_results = AcResults{};
    m_segments[0] = CalcFixtures::icedAc240();
}

void tst_reportcommands::cleanup()
{
    // The form goes first, then the recorder. The directory is restored before the temporary
    // folder is removed, so the folder being deleted is not the current one.
    m_form.reset();
    m_urls.reset();
    QDir::setCurrent(m_oldDir);
    m_work.reset();
    // Any warning from a slot during the test fails it, with the warnings as the message.
    QVERIFY2(m_slotWarnings.seen().isEmpty(), qPrintable(m_slotWarnings.seen().join('\n')));
}

void tst_reportcommands::openWritesANewTemporaryReportEachTime()
{
    runAc();
    // Two opens in a row must give two distinct files.
    click("button1");
    const QString first = m_form->lastReportPath();
    click("button1");
    const QString second = m_form->lastReportPath();

    QCOMPARE(m_host->mode, QStringLiteral("open"));
    QVERIFY(first != second);
    QCOMPARE(outputFiles().size(), 2);
    // A temporary name in the output folder: "tmp", an optional minus, digits, ".xlsx".
    const QRegularExpression temporary(QStringLiteral("^%1/tmp-?\\d+\\.xlsx$")
                                           .arg(QRegularExpression::escape(output())));
    QVERIFY2(temporary.match(second).hasMatch(), qPrintable(second));
    QVERIFY(QFile::exists(first) && QFile::exists(second));
    QCOMPARE(m_urls->opened.size(), 2);
    // The last URL given to the desktop is the second report as a local file.
    QCOMPARE(m_urls->opened.last(), QUrl::fromLocalFile(second));
    QCOMPARE(m_urls->opened.last().toLocalFile(), second);
    const QJsonObject book = readXlsx(second);
    // The written workbook opens on the report sheet.
    QCOMPARE(book[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
}

void tst_reportcommands::openWithoutAReportOfItsKind_data()
{
    QTest::addColumn<bool>("earlierReport");
    QTest::addColumn<bool>("closedSince");
    QTest::addColumn<bool>("applicationThere"); // something takes the workbook
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("opened");
    // A row's box text may hold %1, filled with the report's path before comparing.
    QTest::addColumn<QString>("box"); // what the user is told, %1 the report's path; empty: nothing

    const QString noReport = QStringLiteral("Отчет не составлен: нет результатов расчета.");
    QTest::newRow("no calculation yet") << false << false << true << "" << 0 << noReport;
    QTest::newRow("kind named but never run") << false << false << true << "AC" << 0 << noReport;
    QTest::newRow("other kind reopens the last report") << true << false << true << "COMBO" << 1 << "";
    // "ac" still matches the run's "AC" kind.
    QTest::newRow("kinds compare in letter case") << true << false << true << "ac" << 1 << "";
    QTest::newRow("closing deleted the last report")
        << true << true << true << "COMBO" << 0 << "Файл отчета отсутствует:\n%1";
    QTest::newRow("nothing opens the report")
        << true << false << false << "COMBO" << 0
        << "Файл есть, но ни одно приложение не открыло его:\n%1\n\nУстановите программу для просмотра таких "
           "файлов или откройте файл вручную.";
}

void tst_reportcommands::openWithoutAReportOfItsKind()
{
    QFETCH(bool, earlierReport);
    QFETCH(bool, closedSince);
    QFETCH(bool, applicationThere);
    QFETCH(QString, kind);
    QFETCH(int, opened);
    QFETCH(QString, box);
    if (earlierReport) {
        runAc();
        click("button1");
        // Cleared so only the open under test is counted.
        m_urls->opened.clear();
    }
    // The closing command; per the expected box, the last report is then missing.
    if (closedSince)
        click("button3");
    // Opening without a report of its kind must not write any file.
    const QStringList before = outputFiles();
    m_host->kind = kind;
    // Without a handler the test platform's desktop refuses every file, as a
    // desktop without a spreadsheet program would.
    if (!applicationThere)
        m_urls.reset();
    MessageBoxWatcher boxes;

    // Called directly rather than through click.
    m_form->on_button1_clicked();

    QCOMPARE(outputFiles(), before);
    // With the recorder gone there is nothing to count.
    if (m_urls)
        QCOMPARE(m_urls->opened.size(), opened);
    if (opened)
        QCOMPARE(m_urls->opened.first(), QUrl::fromLocalFile(m_form->lastReportPath()));
    if (box.isEmpty()) {
        QVERIFY(boxes.seen().isEmpty());
        return;
    }
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    if (box.contains(QLatin1String("%1")))
        box = box.arg(QDir::toNativeSeparators(m_form->lastReportPath()));
    QCOMPARE(boxes.seen().first().text, box);
}

void tst_reportcommands::openWithoutOutputFolderShowsTheFailure()
{
    // Removed before the run so writing the report fails.
    QVERIFY(QDir(output()).removeRecursively());
    runAc();
    MessageBoxWatcher boxes;
    click("button1");

    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    QVERIFY2(boxes.seen().first().text.contains(QDir::toNativeSeparators(m_form->lastReportPath())),
             qPrintable(boxes.seen().first().text));
    QVERIFY(boxes.seen().first().text.contains(QStringLiteral("папка не существует")));
    QVERIFY(m_urls->opened.isEmpty());
    // Opening does not recreate the folder.
    QVERIFY(!QDir(output()).exists());
}

void tst_reportcommands::openerThatFailsIsNamed()
{
    runAc();
    m_urls.reset();
    // A fake opener that exits with 4; the expected box names that code.
    FakeDesktopOpener opener(4);
    MessageBoxWatcher boxes;
    click("button1");

    const QString report = m_form->lastReportPath();
    QVERIFY(QFile::exists(report));
    // The opener runs asynchronously, so the test waits until it has finished.
    QTRY_COMPARE(opener.openersPending(), 0);
    QCOMPARE(opener.givenFiles(), QStringList{report});
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка"));
    QCOMPARE(boxes.seen().first().text,
             QStringLiteral("Файл есть, но ни одно приложение не открыло его:\n%1\n\nУстановите программу для "
                            "просмотра таких файлов или откройте файл вручную.\n\nПрограмма открытия файлов "
                            "(xdg-open) завершилась с кодом 4: программа для файлов этого типа не смогла его открыть.")
                 .arg(QDir::toNativeSeparators(report)));
}

void tst_reportcommands::saveArchivesWhatWasWritten_data()
{
    QTest::addColumn<QString>("answer");   // the file dialog's answer, "" for a cancel
    QTest::addColumn<QString>("archived"); // what the TASK row names
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("failureShown");

    // output() depends on the current directory that init sets, so the rows carry a placeholder
    // that the test replaces.
    const QString out = QStringLiteral("%OUT%/");
    QTest::newRow("cancelled") << "" << "notsave" << false << false;
    QTest::newRow("accepted") << out + "Северная.xlsx" << out + "Северная.xlsx" << true << false;
    QTest::newRow("typed without extension") << out + "Северная" << out + "Северная.xlsx" << true << false;
    // A missing subfolder: nothing is written, the archive row says "notsave" and a file error is
    // shown.
    QTest::newRow("folder missing") << out + "нет/Северная.xlsx" << "notsave" << false << true;
}

void tst_reportcommands::saveArchivesWhatWasWritten()
{
    QFETCH(QString, answer);
    QFETCH(QString, archived);
    QFETCH(bool, written);
    QFETCH(bool, failureShown);
    answer.replace(QStringLiteral("%OUT%"), output());
    archived.replace(QStringLiteral("%OUT%"), output());
    runAc();
    FileDialogAnswers dialogs;
    dialogs.answer(answer);
    MessageBoxWatcher boxes;

    click("button5");

    QCOMPARE(m_host->mode, QStringLiteral("save"));
    QCOMPARE(dialogs.requests().size(), 1);
    const FileDialogRequest &request = dialogs.requests().first();
    QCOMPARE(request.mode, FileDialogRequest::Save);
    QCOMPARE(request.parent, m_form.get());
    QCOMPARE(request.caption, QStringLiteral("Сохранить расчеты"));
    QCOMPARE(request.filter, QStringLiteral("*.xlsx"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("xlsx"));
    // Proposed name: date and time with underscores in the output folder.
    const QRegularExpression proposed(QStringLiteral("^%1/\\d{4}_\\d\\d_\\d\\d \\d\\d_\\d\\d_\\d\\d\\.xlsx$")
                                          .arg(QRegularExpression::escape(output())));
    QVERIFY2(proposed.match(request.start).hasMatch(), qPrintable(request.start));

    QCOMPARE(m_host->archived, QStringList{archived});
    // The host records whether the file existed when it was archived.
    QCOMPARE(m_host->archivedFileExisted.first(), written);
    QCOMPARE(QFile::exists(archived), written);
    QCOMPARE(outputFiles().size(), written ? 1 : 0);
    QCOMPARE(boxes.seen().size(), failureShown ? 1 : 0);
    if (failureShown)
        QCOMPARE(boxes.seen().first().title, QStringLiteral("Ошибка файла"));
    QVERIFY(m_urls->opened.isEmpty());
    // Saving does not set the path that open reuses.
    QVERIFY(m_form->lastReportPath().isEmpty());
}

void tst_reportcommands::saveKeepsTheOtherSheetsOfAnExistingWorkbook()
{
    const QString path = QDir(output()).filePath(QStringLiteral("прежний.xlsx"));
    // An existing workbook with one sheet and one cell to keep.
    CXlsxWorkbook old;
    old.addSheet(QStringLiteral("Прежний лист"));
    old.write(1, 1, QStringLiteral("прежнее"));
    QString error;
    QVERIFY(old.saveAs(path, error));
    runAc();
    FileDialogAnswers dialogs;
    dialogs.answer(path);

    click("button5");

    const QJsonObject book = readXlsx(path);
    // The old sheet stays first and the report is added after it.
    QCOMPARE(book[QStringLiteral("sheets")].toArray(),
             (QJsonArray{QStringLiteral("Прежний лист"), QStringLiteral("Отчет")}));
    QCOMPARE(book[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
    const QJsonObject kept = book[QStringLiteral("data")].toObject()[QStringLiteral("Прежний лист")].toObject();
    QCOMPARE(kept[QStringLiteral("cells")].toObject()[QStringLiteral("A1")].toObject()[QStringLiteral("value")].toString(),
             QStringLiteral("прежнее"));
    QCOMPARE(m_host->archived, QStringList{path});
}

void tst_reportcommands::saveOfAKindWithoutReportDoesNothing()
{
    runAc();
    // No combined run was made, so saving must not even ask for a file.
    m_host->kind = QStringLiteral("COMBO");
    FileDialogAnswers dialogs;
    click("button5");
    QVERIFY(dialogs.requests().isEmpty());
    QVERIFY(m_host->archived.isEmpty());
}

QTEST_MAIN(tst_reportcommands)
#include "tst_reportcommands.moc"
