/*
 * Tests saving a report into an xlsx workbook that already exists, through the result window's
 * save button or saveReportWorkbook directly. init gives each test a fresh temporary folder as the
 * current directory, a fresh host and a fresh CResultForm. calculate runs an AC or a rectifier
 * calculation over two iced segments, and saveReportAs answers the file dialog, clicks save and
 * collects the message boxes. Workbooks are compared as readXlsx JSON: kept sheets against the
 * fixture, and report sheets against the same report saved alone. Each refusal must show one
 * message naming the reason, leave the bytes and the folder as they were, and leave "notsave" in
 * the host's archive list.
 */
#include "calc/CRasPG.h"
#include "results/CResultForm.h"
#include "results/CXlsxWorkbook.h"
#include "results/ReportWorkbookSave.h"
#include "results/XlsxWorkbookParts.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/results/PlainResultsHost.h"
#include "tests/results/ReportDump.h"
#include "tests/support/FileDialogAnswers.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HostileWorkbookFiles.h"
#include "tests/support/MemoryLimit.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/WriteProtectedFolder.h"
#include "tests/support/XlsxReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fixture already has a sheet of this name, so saving replaces it in place rather than adding
// it.
const QString kReport = QStringLiteral("Отчет");
const qint64 kMegabyte = 1024 * 1024;

QString fixture(const QString &name)
{
    // QFINDTESTDATA finds the workbooks folder beside the test's source or binary.
    return QFINDTESTDATA(QStringLiteral("workbooks/") + name);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which is what the removed-file case expects its
    // content to be.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the whole buffer was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file too large to compare whole, by its digest.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash is fed from the file in pieces, so a 600 MB sparse file is never held in memory; an
    // empty result means the file could not be read.
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

bool makeLink(const QString &text, const QString &link)
{
    // The text is stored as given, so a relative target resolves from the link's own folder.
    return ::symlink(QFile::encodeName(text).constData(), QFile::encodeName(link).constData()) == 0;
}

// What a symbolic link says, as it says it; empty for what is no link.
QString linkText(const QString &link)
{
    char text[4096];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    // readlink does not end the text with a NUL, so the returned length bounds it; a negative
    // length means no link.
    return length < 0 ? QString() : QFile::decodeName(QByteArray(text, int(length)));
}


QJsonObject sheetOf(const QJsonObject &book, const QString &name)
{
    return book[QStringLiteral("data")].toObject()[name].toObject();
}

// A sheet as it shows: the blank cells a merged range covers take the look of
// the workbook's default font in the reader, which no one sees, so they go.
QJsonObject shownSheet(const QJsonObject &book, const QString &name)
{
    // Take merge A1:F1 with B1 to F1 blank: A1 stays, and B1 to F1 go. A covered cell that holds a
    // value stays, so real content is never dropped.
    QJsonObject sheet = sheetOf(book, name);
    const QList<ReportDump::Range> ranges = ReportDump::mergedRanges(sheet);
    QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    // keys() is a copy, so removing cells inside the loop leaves the iteration intact.
    for (const QString &cell : cells.keys()) {
        int row = 0, column = 0;
        ReportDump::parseCell(cell, row, column);
        for (const ReportDump::Range &r : ranges)
            if (row >= r.r1 && row <= r.r2 && column >= r.c1 && column <= r.c2 && (row != r.r1 || column != r.c1)
                && cells[cell].toObject()[QStringLiteral("value")].isNull())
                cells.remove(cell);
    }
    sheet[QStringLiteral("cells")] = cells;
    return sheet;
}

QStringList namesOf(const QJsonObject &book)
{
    QStringList names;
    for (const QJsonValue &name : book[QStringLiteral("sheets")].toArray())
        names << name.toString();
    return names;
}

// The fixture with its part xl/workbook.xml spoilt where it is stored, so that
// its checksum no longer matches.
QByteArray withSpoiltWorkbookPart(QByteArray file)
{
    const QByteArray name("xl/workbook.xml");
    // In a zip local header the two-byte little-endian name length and extra-field length come
    // just before the name. The first match is the local header, because the central directory
    // lies after the data.
    const int at = file.indexOf(name); // the local header's name comes first
    // The extra-field length is assembled little-endian from the two bytes before the name.
    const int extra = uchar(file[at - 2]) | uchar(file[at - 1]) << 8;
    // The stored data start after the name and its extra field.
    const int data = at + name.size() + extra;
    // Flipping four stored bytes changes the content but not its size, so only the CRC-32 check
    // can notice.
    for (int i = 10; i < 14; ++i)
        file[data + i] = char(~file[data + i]);
    return file;
}

} // namespace

// A report saved into a workbook that exists: its sheets replace their
// namesakes in place, the others follow the last sheet, and every other sheet
// stays as it was; a file that is no workbook or cannot be written stays as
// it was and the user is told why.
class tst_reportworkbook : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test in init and dropped in cleanup, so no file, form or host state
    // carries over between tests.
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_oldDir;
    std::unique_ptr<PlainResultsHost> m_host;
    std::unique_ptr<CResultForm> m_form;
    SegmentCalcData m_segments[kMaxSegments];
    MeltingParams m_params[kMaxSegments];
    // m_ac receives the AC results; the cycle state, totals and m_p, m_q, m_s receive the
    // rectifier calculation's output.
    AcResults m_ac{};
    CycleState m_state{};
    CycleTotals m_totals{};
    QVector<double> m_p;
    RectifierPowerList m_q, m_s;
    // Collects boxes across every save of one test; init empties it.
    QStringList m_boxes;

    QString path(const QString &name) const { return m_work->filePath(name); }
    QString copyOfFixture(const QString &name, const QString &as)
    {
        const QString copy = path(as);
        QFile::remove(copy);
        // The old copy is removed first because QFile::copy does not overwrite. The permissions
        // are set so the copy can be written whatever the fixture's own are. Failure returns an
        // empty path.
        return QFile::copy(fixture(name), copy) && QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther) ? copy : QString();
    }
    // Runs the calculation of that kind over two iced segments, the way the Calculate command does.
    void calculate(const QString &kind, bool loadSheet)
    {
        m_host->kind = kind;
        m_host->loadSheet = loadSheet;
        m_host->loads = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
        m_host->span = 250;
        m_host->sagValue = 6.5;
        CalcSettings settings = CalcFixtures::seededSettings();
        settings.presision = 1;
        settings.maxTime = 120;
        // AC puts the c3FKz scheme on the first segment only and writes into m_ac; any other kind
        // runs the rectifier cycles with the TMN-6300 transformer.
        if (kind == QLatin1String("AC")) {
            // Parameters are reset whole, so nothing from an earlier calculation in the same test
            // leaks into this one.
            std::fill(std::begin(m_params), std::end(m_params), MeltingParams());
            m_params[0].scheme = CRasPG::c3FKz;
            m_params[0].uLin1 = 10;
            m_form->runBySegment(m_segments, 2, m_params, &m_ac, settings, TrosTables{});
        } else {
            m_host->rectifier = true;
            m_host->tr1 = CalcFixtures::tmn6300();
            std::fill(std::begin(m_params), std::end(m_params), MeltingParams());
            m_params[0].scheme = CRasPG::cF_F10;
            m_params[0].uLin1 = 6; // the melting transformer's low side
            m_form->runCycles(m_segments, 2, m_params, &m_state, &m_totals, settings, m_p, m_q, m_s);
        }
    }
    // Saves the report of the last calculation through the result window's
    // save command; the message boxes it shows go to m_boxes as "title: text".
    void saveReportAs(const QString &file)
    {
        // The dialog answer and the box watcher live only for this one click; the boxes are read
        // after click() returns.
        FileDialogAnswers dialogs;
        dialogs.answer(file);
        MessageBoxWatcher boxes;
        // button5 is the result window's save command.
        m_form->findChild<QPushButton *>(QStringLiteral("button5"))->click();
        for (const MessageBoxWatcher::Seen &box : boxes.seen())
            m_boxes << box.title + QStringLiteral(": ") + box.text;
    }
    QString mergedInto(const QString &kind, bool loadSheet, const QString &as)
    {
        // Copy first, then calculate, then save, so the save always finds the fixture's workbook
        // at that name.
        const QString file = copyOfFixture(QStringLiteral("multisheet.xlsx"), as);
        calculate(kind, loadSheet);
        saveReportAs(file);
        return file;
    }

private slots:
    void init();
    void cleanup();
    void reportJoinsAWorkbookOfLibreOffice_data();
    void reportJoinsAWorkbookOfLibreOffice();
    void joinedWorkbooksOpenWholeInLibreOffice();
    void savedAgainTheReportStaysOneAndItsFormatsDoNotGrow();
    void reportPicturesComeAlong();
    void unusableFileIsRefusedUntouched_data();
    void unusableFileIsRefusedUntouched();
    void failedWriteKeepsTheWorkbook_data();
    void failedWriteKeepsTheWorkbook();
    void oversizedFileIsRefusedUntouched();
    void workbookOfManyPartsJoins();
    void exhaustedMemoryIsARefusal();
    void linkedWorkbookIsJoinedAndTheLinkStays_data();
    void linkedWorkbookIsJoinedAndTheLinkStays();
    void unusableLinkIsRefusedUntouched_data();
    void unusableLinkIsRefusedUntouched();
    void selectedSheetOfUnfinishedViewsIsUnselected();
    void whatIsNoFileIsRefusedUntouched_data();
    void whatIsNoFileIsRefusedUntouched();
    void fileChangedByAnotherProgramIsNotReplaced_data();
    void fileChangedByAnotherProgramIsNotReplaced();
};

void tst_reportworkbook::init()
{
    // Working inside the temporary folder puts any relative or temporary file the save makes
    // there, where the entry-list checks can see it.
    m_work.reset(new QTemporaryDir);
    QVERIFY(m_work->isValid());
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_work->path());
    m_host.reset(new PlainResultsHost);
    m_host->settings.maxTime = 120;
    m_host->names = QStringList{QStringLiteral("Северный-1"), QStringLiteral("Северный-2")};
    m_form.reset(new CResultForm(m_host.get()));
    m_boxes.clear();
    std::fill(std::begin(m_segments), std::end(m_segments), CalcFixtures::icedAc240());
    m_segments[1].length = 12;
    // The second segment is made shorter and less iced so that the two report rows differ.
    m_segments[1].Lgu = 5;
}

void tst_reportworkbook::cleanup()
{
    m_form.reset();
    QDir::setCurrent(m_oldDir);
    m_work.reset();
}

void tst_reportworkbook::reportJoinsAWorkbookOfLibreOffice_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("loadSheet");
    QTest::addColumn<QStringList>("sheets");

    // The fixture's sheet order, with the report third. After joining, the order stays with the
    // new report in that place, and the report sheets the fixture lacks follow the last sheet.
    const QStringList old = {QStringLiteral("Исходные данные"), QStringLiteral("Рисунок"), kReport,
                             QStringLiteral("Итоги")};
    QTest::newRow("AC report") << "AC" << false << old;
    QTest::newRow("DC report with its power and load sheets")
        << "UP" << true << old + QStringList{QStringLiteral("Таблица"), QStringLiteral("Механические параметры")};
}

void tst_reportworkbook::reportJoinsAWorkbookOfLibreOffice()
{
    QFETCH(QString, kind);
    QFETCH(bool, loadSheet);
    QFETCH(QStringList, sheets);
    const QJsonObject before = readXlsx(fixture(QStringLiteral("multisheet.xlsx")));
    QVERIFY(!before.isEmpty());

    const QString joined = mergedInto(kind, loadSheet, QStringLiteral("своя книга.xlsx"));
    // The same report saved into a new file is the reference for what each report sheet looks like
    // on its own.
    saveReportAs(path(QStringLiteral("отдельно.xlsx")));

    QCOMPARE(m_boxes, QStringList());
    // The host records every saved path in order; a refused save records "notsave" instead.
    QCOMPARE(m_host->archived, (QStringList{joined, path(QStringLiteral("отдельно.xlsx"))}));
    const QJsonObject after = readXlsx(joined);
    const QJsonObject alone = readXlsx(path(QStringLiteral("отдельно.xlsx")));
    QCOMPARE(namesOf(after), sheets);
    QCOMPARE(after[QStringLiteral("active")].toString(), kReport);
    // Another sheet still selected would open the workbook with sheets grouped.
    QCOMPARE(after[QStringLiteral("selected")].toArray(), QJsonArray{kReport});
    // The workbook's defined names must survive the join unchanged.
    QCOMPARE(after[QStringLiteral("names")], before[QStringLiteral("names")]);
    // The old sheets other than the report are read as they were: cells with
    // their values, formulas and formats, merges, widths, heights and pictures.
    for (const QString &name : namesOf(before))
        if (name != kReport)
            QVERIFY2(sheetOf(after, name) == sheetOf(before, name), qPrintable(name));
    // Each report sheet is the report's own, with nothing of the old "Отчет" left.
    for (const QString &name : namesOf(alone))
        QVERIFY2(shownSheet(after, name) == shownSheet(alone, name), qPrintable(name));
    // Guards against both sides being equally empty.
    QVERIFY(!sheetOf(after, kReport)[QStringLiteral("cells")].toObject().isEmpty());
}

void tst_reportworkbook::joinedWorkbooksOpenWholeInLibreOffice()
{
    const QStringList joined = {mergedInto(QStringLiteral("AC"), false, QStringLiteral("ac.xlsx")),
                                mergedInto(QStringLiteral("UP"), true, QStringLiteral("up.xlsx"))};
    QDir().mkdir(path(QStringLiteral("converted")));
    QString error;
    // Both joined files are converted to ods in one LibreOffice run; officeMismatch compares
    // LibreOffice's reading with readXlsx, and empty means they agree.
    const QVector<OfficeDocument> opened = convertWithOffice(joined, QStringLiteral("ods"), path(QStringLiteral("converted")), &error);
    QCOMPARE(opened.size(), joined.size());
    for (int i = 0; i < joined.size(); ++i) {
        QVERIFY2(officeMismatch(opened[i], readXlsx(joined[i])).isEmpty(),
                 qPrintable(joined[i] + QStringLiteral(": ") + officeMismatch(opened[i], readXlsx(joined[i]))));
        QVERIFY(QFile::exists(opened[i].output));
    }
}

void tst_reportworkbook::savedAgainTheReportStaysOneAndItsFormatsDoNotGrow()
{
    // The load sheet is on here, so the second save must replace every report sheet and not just
    // "Отчет".
    const QString file = mergedInto(QStringLiteral("AC"), true, QStringLiteral("дважды.xlsx"));
    const QJsonObject once = readXlsx(file);
    const QByteArray onceBytes = contentOf(file);
    saveReportAs(file);

    QCOMPARE(m_boxes, QStringList());
    const QJsonObject twice = readXlsx(file);
    QCOMPARE(namesOf(twice), namesOf(once));
    QVERIFY(twice == once);
    // The second save finds every format of the report in the workbook already.
    QVERIFY2(qAbs(contentOf(file).size() - onceBytes.size()) < 64,
             qPrintable(QStringLiteral("%1 bytes after %2").arg(contentOf(file).size()).arg(onceBytes.size())));
}

// A report sheet that holds a picture brings it along, whatever pictures the
// workbook has already.
void tst_reportworkbook::reportPicturesComeAlong()
{
    const QString file = copyOfFixture(QStringLiteral("multisheet.xlsx"), QStringLiteral("рисунок.xlsx"));
    // write and insertImage take the row first, so the picture placed at row 3, column 2 is
    // expected anchored at B3.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    CXlsxWorkbook report;
    report.addSheet(kReport);
    report.write(1, 1, QStringLiteral("с рисунком"));
    report.insertImage(3, 2, picture);
    QString error;
    // This calls saveReportWorkbook directly, bypassing the form; on failure it fills error.
    QVERIFY2(saveReportWorkbook(report, file, error), qPrintable(error));
    QVERIFY2(report.saveAs(path(QStringLiteral("отдельно.xlsx")), error), qPrintable(error));

    const QJsonObject after = readXlsx(file);
    const QJsonObject alone = readXlsx(path(QStringLiteral("отдельно.xlsx")));
    QCOMPARE(sheetOf(after, kReport)[QStringLiteral("images")].toArray(), QJsonArray{QStringLiteral("B3")});
    QCOMPARE(sheetOf(after, kReport)[QStringLiteral("imageData")], sheetOf(alone, kReport)[QStringLiteral("imageData")]);
    const QJsonObject before = readXlsx(fixture(QStringLiteral("multisheet.xlsx")));
    // The fixture's own picture sheet must come through untouched next to the new picture.
    QCOMPARE(sheetOf(after, QStringLiteral("Рисунок")), sheetOf(before, QStringLiteral("Рисунок")));
}

void tst_reportworkbook::unusableFileIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    const QByteArray workbook = contentOf(fixture(QStringLiteral("multisheet.xlsx")));
    QTest::newRow("text") << QByteArray("Отчет о плавке\n") << "файл не является книгой Excel (.xlsx)";
    QTest::newRow("empty") << QByteArray() << "файл не является книгой Excel (.xlsx)";
    QTest::newRow("spreadsheet of another format")
        << contentOf(fixture(QStringLiteral("multisheet.ods"))) << "файл не является книгой Excel (.xlsx)";
    QTest::newRow("Excel 97-2003") << contentOf(fixture(QStringLiteral("multisheet.xls")))
                                   << "файл в формате Excel 97-2003 (.xls)";
    QTest::newRow("encrypted") << contentOf(fixture(QStringLiteral("multisheet-encrypted.xlsx")))
                               << "книга зашифрована (защищена паролем)";
    // Half of the file loses the archive's central directory at its end.
    QTest::newRow("cut short") << workbook.left(workbook.size() / 2)
                               << "книга повреждена: архив обрывается или испорчен";
    // A readable archive whose one part fails its checksum.
    QTest::newRow("spoilt part") << withSpoiltWorkbookPart(workbook)
                                 << "книга повреждена: часть «xl/workbook.xml» испорчена";

    // Files that cost a reader memory or time out of proportion to their size.
    using namespace HostileWorkbookFiles;
    Part lying = workbookWithLongAttribute(20 * kMegabyte);
    // The part is really 20 MB but declares 1000 bytes, so the reader must notice that it runs on
    // past its declared size.
    lying.declaredSize = 1000;
    QTest::newRow("part longer than the archive says")
        << smallWorkbookWith(lying) << "книга повреждена: часть «xl/workbook.xml» длиннее, чем сказано в оглавлении архива";
    // The expected messages set the limits: 16 MB for the workbook and styles parts, 1 MB for one
    // text or tag, 256 levels of nesting, 200 MB for a sheet, 64 MB for all relationships together
    // and 10000 parts.
    QTest::newRow("workbook part with an attribute of 64 MB")
        << smallWorkbookWith(workbookWithLongAttribute(64 * kMegabyte))
        << "книга слишком велика: часть «xl/workbook.xml» больше 16 МБ";
    QTest::newRow("workbook part with an attribute of 2 MB")
        << smallWorkbookWith(workbookWithLongAttribute(2 * kMegabyte))
        << "книга повреждена: часть «xl/workbook.xml» не читается (строка 2: текст или тег длиннее 1 МБ)";
    QTest::newRow("workbook part nesting a million elements")
        << smallWorkbookWith(workbookNestedDeep(1000000))
        << "книга повреждена: часть «xl/workbook.xml» не читается (строка 2: элементы вложены глубже 256 уровней)";
    QTest::newRow("styles of 20 MB") << smallWorkbookWith(stylesWithBlanks(20 * kMegabyte))
                                     << "книга слишком велика: часть «xl/styles.xml» больше 16 МБ";
    QTest::newRow("styles with 2 MB of blanks")
        << smallWorkbookWith(stylesWithBlanks(2 * kMegabyte))
        << "книга повреждена: часть «xl/styles.xml» не читается (строка 2: текст или тег длиннее 1 МБ)";
    QTest::newRow("selected sheet of 250 MB")
        << smallWorkbookWith(sheetWithBlanks(250 * kMegabyte))
        << "книга слишком велика: часть «xl/worksheets/sheet1.xml» больше 200 МБ";
    QTest::newRow("relationships of 15 MB for each of five parts")
        << workbookOfLargeRelationships(5, 15 * kMegabyte)
        << "книга слишком велика: описания ее частей вместе больше 64 МБ";
    QTest::newRow("relationships of a sheet spoilt")
        << smallWorkbookWith(whole(QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"), "<Relationships>"))
        << "книга повреждена: часть «xl/worksheets/_rels/sheet1.xml.rels» не читается (строка 1)";
    QTest::newRow("10001 parts") << workbookOfParts(10001) << "книга слишком велика: в ней больше 10000 частей";
    QTest::newRow("part whose data run into the next part's")
        << workbookWithDataRunningOn(QStringLiteral("xl/workbook.xml"), 100)
        << "книга повреждена: части «xl/workbook.xml» и «xl/_rels/workbook.xml.rels» накладываются друг на друга";
    QTest::newRow("part whose data run past the end of the file")
        << workbookWithDataRunningOn(QStringLiteral("xl/styles.xml"), 1024 * kMegabyte)
        << "книга повреждена: часть «xl/styles.xml» выходит за конец файла";
    // 300 entries point at one 10 MB record; the first two already overlap, so it is refused
    // before 3 GB would be read.
    QTest::newRow("stored part of 10 MB shared by 300 entries")
        << workbookSharingOneRecord(300, 10 * kMegabyte)
        << "книга повреждена: части «xl/media/shared1.bin» и «xl/media/shared2.bin» накладываются друг на друга";
}

void tst_reportworkbook::unusableFileIsRefusedUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = path(QStringLiteral("книга.xlsx"));
    QVERIFY(writeFile(file, content));
    calculate(QStringLiteral("AC"), true);

    saveReportAs(file);

    QCOMPARE(m_boxes.size(), 1);
    // startsWith, since the message may go on after the reason.
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("Ошибка файла: Не удалось сохранить файл \"%1\": ")
                                            .arg(QDir::toNativeSeparators(file))
                                        + reason),
             qPrintable(m_boxes.first()));
    QCOMPARE(contentOf(file), content);
    // Only the workbook is left: no temporary or backup file stays beside it.
    QCOMPARE(QDir(m_work->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("книга.xlsx")});
    QCOMPARE(m_host->archived, QStringList{QStringLiteral("notsave")});
}

void tst_reportworkbook::failedWriteKeepsTheWorkbook_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");

    QTest::newRow("full disk") << "small disk" << "на диске нет свободного места";
    QTest::newRow("file size limit") << "size limit" << "превышен допустимый размер файла";
    QTest::newRow("folder without the right to write") << "protected folder" << "нет права на запись в папку";
}

void tst_reportworkbook::failedWriteKeepsTheWorkbook()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    const QString folder = path(QStringLiteral("папка"));
    QVERIFY(QDir().mkpath(folder));
    // Lets other users read and pass through the work folder, so the protected-folder case can
    // reach папка as an unprivileged user.
    QVERIFY(QFile::setPermissions(m_work->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    const QByteArray workbook = contentOf(fixture(QStringLiteral("multisheet.xlsx")));
    calculate(QStringLiteral("AC"), false);
    const QString file = folder + QStringLiteral("/книга.xlsx");

    // The disk holds the old workbook and 4 KiB more; the new one is larger.
    std::unique_ptr<SmallDisk> disk;
    if (obstacle == QLatin1String("small disk")) {
        // The disk is sized in 4096-byte blocks. For a 10000-byte workbook, 10000 / 4096 = 2, plus
        // 2 makes 4 blocks, or 16384 bytes.
        disk.reset(new SmallDisk(folder, (workbook.size() / 4096 + 2) * 4096));
        if (!disk->active())
            QSKIP("mounting a small disk needs the right to mount");
    }
    // Written after the small disk is mounted, so it lands on that disk, and before the size
    // limit, which would stop this write.
    QVERIFY(writeFile(file, workbook));
    std::unique_ptr<FileSizeLimit> limit;
    if (obstacle == QLatin1String("size limit"))
        limit.reset(new FileSizeLimit(4096));
    std::unique_ptr<WriteProtectedFolder> protection;
    if (obstacle == QLatin1String("protected folder")) {
        protection.reset(new WriteProtectedFolder(folder));
        if (!protection->active())
            QSKIP("the test folder cannot be reached as an unprivileged user");
    }

    saveReportAs(file);

    // The obstacles are lifted before reading back, so the checks themselves can read the folder.
    protection.reset();
    limit.reset();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY2(m_boxes.first().startsWith(QStringLiteral("Ошибка файла: Не удалось сохранить файл \"%1\": ")
                                            .arg(QDir::toNativeSeparators(file)))
                 && m_boxes.first().contains(reason),
             qPrintable(m_boxes.first()));
    QCOMPARE(contentOf(file), workbook);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("книга.xlsx")});
    QCOMPARE(m_host->archived, QStringList{QStringLiteral("notsave")});
}

void tst_reportworkbook::oversizedFileIsRefusedUntouched()
{
    const QString file = path(QStringLiteral("большая.xlsx"));
    QVERIFY(writeFile(file, contentOf(fixture(QStringLiteral("multisheet.xlsx")))));
    const qint64 size = 600 * kMegabyte;
    // With 600 MB the file is over the 512 MB limit the message names. The unchanged digest shows
    // it was refused before anything was written, and likely before it was read.
    QVERIFY(QFile::resize(file, size)); // sparse: no disk is spent on it
    const QByteArray before = digestOf(file);
    calculate(QStringLiteral("AC"), false);

    saveReportAs(file);

    QCOMPARE(m_boxes, QStringList{QStringLiteral("Ошибка файла: Не удалось сохранить файл \"%1\": книга слишком "
                                                 "велика: файл больше 512 МБ")
                                      .arg(QDir::toNativeSeparators(file))});
    QCOMPARE(QFileInfo(file).size(), size);
    QCOMPARE(digestOf(file), before);
}

// As many parts as a workbook may have; those only the replaced sheet led to
// go with it, their content types too, and the rest stays.
void tst_reportworkbook::workbookOfManyPartsJoins()
{
    const QString file = path(QStringLiteral("многочастная.xlsx"));
    // 10000 parts is the most allowed; 10001 is refused in the unusable-file rows.
    QVERIFY(writeFile(file, HostileWorkbookFiles::workbookWithCrowdedReport(10000)));
    calculate(QStringLiteral("AC"), false);

    saveReportAs(file);

    QCOMPARE(m_boxes, QStringList());
    const QJsonObject after = readXlsx(file);
    QCOMPARE(namesOf(after), (QStringList{QStringLiteral("Лист1"), kReport}));
    QCOMPARE(sheetOf(after, QStringLiteral("Лист1"))[QStringLiteral("cells")].toObject()[QStringLiteral("A1")]
                 .toObject()[QStringLiteral("value")].toString(),
             QStringLiteral("Исходные данные"));
    QVERIFY(!sheetOf(after, kReport)[QStringLiteral("cells")].toObject().isEmpty());
    const QJsonObject parts = readXlsxParts(file);
    // Both the part list and the content-type entries are checked, so no media part of the
    // replaced report survives in either.
    for (const QString &key : {QStringLiteral("parts"), QStringLiteral("typedParts")})
        for (const QJsonValue &part : parts[key].toArray())
            QVERIFY2(!part.toString().contains(QLatin1String("media/")), qPrintable(key + QLatin1Char(' ') + part.toString()));
    // The kept sheet's part is still there.
    QVERIFY(parts[QStringLiteral("parts")].toArray().contains(QStringLiteral("xl/worksheets/sheet1.xml")));
}

// Whatever the limits let through may still find no memory: the save is
// refused then, and the program goes on.
void tst_reportworkbook::exhaustedMemoryIsARefusal()
{
    const QString file = path(QStringLiteral("книга.xlsx"));
    const QByteArray content =
        HostileWorkbookFiles::smallWorkbookWith(HostileWorkbookFiles::sheetWithBlanks(150 * kMegabyte));
    QVERIFY(writeFile(file, content));
    CXlsxWorkbook report;
    report.addSheet(kReport);
    report.write(1, 1, QStringLiteral("отчет"));
    QString error;
    bool saved = true;
    {
        // The limit is scoped, so it is lifted before the checks run; the 150 MB sheet passes the
        // 200 MB part limit but cannot be held in 64 MB.
        MemoryLimit limit(64 * kMegabyte);
        if (!limit.active())
            QSKIP("the address space of the process cannot be limited");
        saved = saveReportWorkbook(report, file, error);
    }
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("Не удалось сохранить файл \"%1\": недостаточно памяти").arg(QDir::toNativeSeparators(file)));
    QCOMPARE(contentOf(file), content);
    QCOMPARE(QDir(m_work->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("книга.xlsx")});
}

void tst_reportworkbook::linkedWorkbookIsJoinedAndTheLinkStays_data()
{
    QTest::addColumn<QString>("pointsTo"); // what the chosen link says; "<work>" stands for the test's folder
    QTest::addColumn<QString>("furtherLink"); // what a second link "дальше.xlsx" beside it says, if any
    QTest::addColumn<bool>("exists"); // whether the workbook at the end is there already

    QTest::newRow("link to a workbook in another folder") << "../книги/книга.xlsx" << QString() << true;
    QTest::newRow("absolute link") << "<work>/книги/книга.xlsx" << QString() << true;
    QTest::newRow("link to a link") << "дальше.xlsx" << "../книги/книга.xlsx" << true;
    QTest::newRow("link to a workbook not there yet") << "../книги/книга.xlsx" << QString() << false;
}

// The workbook a link points to takes the report in its own folder; the link
// stays a link and nothing else is left behind.
void tst_reportworkbook::linkedWorkbookIsJoinedAndTheLinkStays()
{
    QFETCH(QString, pointsTo);
    QFETCH(QString, furtherLink);
    QFETCH(bool, exists);
    // Turns this row's link into an absolute path.
    pointsTo.replace(QLatin1String("<work>"), m_work->path());
    QVERIFY(QDir().mkpath(path(QStringLiteral("отчеты"))) && QDir().mkpath(path(QStringLiteral("книги"))));
    const QString workbook = path(QStringLiteral("книги/книга.xlsx"));
    if (exists)
        QVERIFY(QFile::copy(fixture(QStringLiteral("multisheet.xlsx")), workbook));
    const QString link = path(QStringLiteral("отчеты/ссылка.xlsx"));
    // The link lives in отчеты, so a relative target resolves from there.
    QVERIFY(makeLink(pointsTo, link));
    QStringList links{QStringLiteral("ссылка.xlsx")};
    if (!furtherLink.isEmpty()) {
        QVERIFY(makeLink(furtherLink, path(QStringLiteral("отчеты/дальше.xlsx"))));
        // entryList sorts by name and дальше sorts before ссылка, so it goes first.
        links.prepend(QStringLiteral("дальше.xlsx"));
    }
    calculate(QStringLiteral("AC"), false);

    saveReportAs(link);

    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(m_host->archived, QStringList{link});
    // The link keeps its text: the save wrote to the workbook it leads to and did not put a file
    // in the link's place.
    QCOMPARE(linkText(link), pointsTo);
    QCOMPARE(QDir(path(QStringLiteral("отчеты"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), links);
    QCOMPARE(QDir(path(QStringLiteral("книги"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("книга.xlsx")});
    QVERIFY(!QFileInfo(workbook).isSymLink());
    // A workbook that did not exist before holds only the report sheet.
    const QStringList before = exists ? namesOf(readXlsx(fixture(QStringLiteral("multisheet.xlsx")))) : QStringList{kReport};
    QCOMPARE(namesOf(readXlsx(workbook)), before);
    QVERIFY(!sheetOf(readXlsx(workbook), kReport)[QStringLiteral("cells")].toObject().isEmpty());
}

void tst_reportworkbook::unusableLinkIsRefusedUntouched_data()
{
    QTest::addColumn<QString>("pointsTo");
    QTest::addColumn<QString>("reason");

    QTest::newRow("link into a folder without the right to write") << "../книги/книга.xlsx"
                                                                  << "нет права на запись в папку или файл";
    QTest::newRow("link to itself") << "ссылка.xlsx" << "цепочка символических ссылок слишком длинна или замкнута";
    QTest::newRow("link to a folder") << "../книги" << "под этим именем находится папка";
    QTest::newRow("link into a missing folder") << "../нет/книга.xlsx" << "папка не существует";
}

void tst_reportworkbook::unusableLinkIsRefusedUntouched()
{
    QFETCH(QString, pointsTo);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(path(QStringLiteral("отчеты"))) && QDir().mkpath(path(QStringLiteral("книги"))));
    QVERIFY(QFile::setPermissions(m_work->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
    const QString workbook = path(QStringLiteral("книги/книга.xlsx"));
    const QByteArray content = contentOf(fixture(QStringLiteral("multisheet.xlsx")));
    QVERIFY(writeFile(workbook, content));
    const QString link = path(QStringLiteral("отчеты/ссылка.xlsx"));
    QVERIFY(makeLink(pointsTo, link));
    calculate(QStringLiteral("AC"), false);
    std::unique_ptr<WriteProtectedFolder> protection;
    // Only the write-protected row needs the folder closed to the test's user.
    if (reason.startsWith(QStringLiteral("нет права"))) {
        protection.reset(new WriteProtectedFolder(path(QStringLiteral("книги"))));
        if (!protection->active())
            QSKIP("the test folder cannot be reached as an unprivileged user");
    }

    saveReportAs(link);

    protection.reset();
    QCOMPARE(m_boxes, QStringList{QStringLiteral("Ошибка файла: Не удалось сохранить файл \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(link), reason)});
    QCOMPARE(linkText(link), pointsTo);
    QCOMPARE(contentOf(workbook), content);
    QCOMPARE(QDir(path(QStringLiteral("отчеты"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("ссылка.xlsx")});
    QCOMPARE(QDir(path(QStringLiteral("книги"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("книга.xlsx")});
    QCOMPARE(m_host->archived, QStringList{QStringLiteral("notsave")});
}

// A kept sheet whose head is a crowd of view tags left unfinished is gone
// through once: the report joins the workbook, and the sheet's one finished
// view loses its selection while nothing else of the sheet changes.
void tst_reportworkbook::selectedSheetOfUnfinishedViewsIsUnselected()
{
    const HostileWorkbookFiles::Part sheet = HostileWorkbookFiles::selectedSheetOfUnfinishedViews(45000);
    const QString file = path(QStringLiteral("книга.xlsx"));
    QVERIFY(writeFile(file, HostileWorkbookFiles::smallWorkbookWith(sheet)));
    calculate(QStringLiteral("AC"), false);

    saveReportAs(file);

    QCOMPARE(m_boxes, QStringList());
    XlsxWorkbookParts saved;
    QString reason;
    QVERIFY2(saved.load(contentOf(file), reason), qPrintable(reason));
    QCOMPARE(saved.sheets.size(), 2);
    QCOMPARE(saved.sheets[0].name, QStringLiteral("Лист1"));
    QCOMPARE(saved.sheets[1].name, kReport);
    QByteArray xml;
    QVERIFY2(saved.package.data(saved.sheetParts[0], xml, reason), qPrintable(reason));
    // The sheet part must come back byte for byte with only its first tabSelected="1" turned to
    // "0"; both strings are 15 bytes long, so nothing shifts.
    QByteArray expected = sheet.head + sheet.repeated.repeated(int(sheet.repeats));
    expected.replace(expected.indexOf("tabSelected=\"1\""), 15, "tabSelected=\"0\"");
    QVERIFY2(xml == expected, xml.left(300).constData());
}

void tst_reportworkbook::whatIsNoFileIsRefusedUntouched_data()
{
    // NonFileTarget supplies the kind and reason columns.
    NonFileTarget::addRows();
}

// Opening a pipe to read it would wait for a writer, and replacing what a
// link leads to would put a file in place of a device (/dev/null, for root).
void tst_reportworkbook::whatIsNoFileIsRefusedUntouched()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    const QString file = path(QStringLiteral("книга.xlsx"));
    const NonFileTarget target(file, NonFileTarget::Kind(kind));
    QVERIFY(target.made());
    // Taken before the save, so equal lists after it show that nothing was added or removed.
    const QStringList entries =
        QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    calculate(QStringLiteral("AC"), false);

    saveReportAs(file);

    QCOMPARE(m_boxes, QStringList{QStringLiteral("Ошибка файла: Не удалось сохранить файл \"%1\": %2")
                                      .arg(QDir::toNativeSeparators(file), reason)});
    QVERIFY(target.unchanged());
    QCOMPARE(QDir(m_work->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             entries);
    QCOMPARE(m_host->archived, QStringList{QStringLiteral("notsave")});
}

void tst_reportworkbook::fileChangedByAnotherProgramIsNotReplaced_data()
{
    QTest::addColumn<bool>("existed"); // whether the workbook was there when the save began
    QTest::addColumn<QString>("change"); // what another program does while the report joins it
    QTest::addColumn<bool>("saved");

    QTest::newRow("left as it was") << true << "none" << true;
    QTest::newRow("written on") << true << "append" << false;
    QTest::newRow("rewritten at its size, later") << true << "rewrite" << false;
    QTest::newRow("replaced by a file of its size and time") << true << "replace" << false;
    QTest::newRow("one byte changed, its time put back") << true << "edit" << false;
    QTest::newRow("removed") << true << "remove" << false;
    QTest::newRow("made where there was none") << false << "make" << false;
}

// The file is still the one that was read just before the joined workbook
// takes its place: the same file, of the same size and times; else another
// program's work would be lost, and the save is refused.
void tst_reportworkbook::fileChangedByAnotherProgramIsNotReplaced()
{
    QFETCH(bool, existed);
    QFETCH(QString, change);
    QFETCH(bool, saved);
    const QString file = path(QStringLiteral("книга.xlsx"));
    const QByteArray workbook = contentOf(fixture(QStringLiteral("multisheet.xlsx")));
    if (existed)
        QVERIFY(writeFile(file, workbook));
    QByteArray edited = workbook;
    // Same size as the workbook, so the rewrite and replace cases keep the size and differ only in
    // content, time or identity.
    edited.replace(edited.size() - 4, 4, "ABCD");
    const QByteArray encoded = QFile::encodeName(file);
    struct stat before;
    // Fails only in the case where no file exists yet, which the later check on existed confirms.
    const bool statted = ::stat(encoded.constData(), &before) == 0;
    // Sets both access and modification times to the given one, following a link if there is one.
    auto setModified = [&](const timespec &time) {
        const timespec times[2] = {time, time};
        return ::utimensat(AT_FDCWD, encoded.constData(), times, 0) == 0;
    };
    // Starts true, so the unchanged case passes; each branch sets it from whether its own change
    // succeeded.
    bool changed = true;
    // Handed to saveReportWorkbook, which the test expects to call after reading the file and
    // before putting the joined workbook in its place.
    auto anotherProgram = [&] {
        if (change == QLatin1String("append")) {
            QFile opened(file);
            changed = opened.open(QIODevice::Append) && opened.write("правка") > 0;
            edited = workbook + "правка";
        } else if (change == QLatin1String("rewrite")) {
            QFile opened(file);
            changed = opened.open(QIODevice::ReadWrite) && opened.write(edited) == edited.size();
            opened.close();
            // Same size, but a modification time one second later than before.
            changed = changed && setModified({before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec});
        } else if (change == QLatin1String("replace")) {
            const QString other = path(QStringLiteral("другая.xlsx"));
            // A new file of the same size and modification time: only its identity differs from
            // the file that was read.
            changed = writeFile(other, edited) && QFile::rename(file, path(QStringLiteral("старая.xlsx")))
                      && QFile::rename(other, file) && QFile::remove(path(QStringLiteral("старая.xlsx")))
                      && setModified(before.st_mtim);
        } else if (change == QLatin1String("edit")) {
            // Only the status-change time, which no program can set, tells this
            // edit; it is made after the file system's clock has moved on.
            QTest::qSleep(20);
            edited = workbook;
            // The low bit of the last byte flips; size and modification time stay, so only the
            // status-change time differs.
            edited[edited.size() - 1] = char(edited.at(edited.size() - 1) ^ 1);
            QFile opened(file);
            changed = opened.open(QIODevice::ReadWrite) && opened.write(edited) == edited.size();
            opened.close();
            changed = changed && setModified(before.st_mtim);
        } else if (change == QLatin1String("remove")) {
            changed = QFile::remove(file);
        } else if (change == QLatin1String("make")) {
            changed = writeFile(file, edited);
        } else {
            // An empty edited keeps this unchanged case from comparing against stale content.
            edited = QByteArray();
        }
    };
    CXlsxWorkbook report;
    report.addSheet(kReport);
    report.write(1, 1, QStringLiteral("отчет"));
    QString error;

    const bool done = saveReportWorkbook(report, file, error, anotherProgram);

    QVERIFY(changed);
    QCOMPARE(statted, existed);
    QCOMPARE(error, saved ? QString()
                          : QStringLiteral("Не удалось сохранить файл \"%1\": файл изменен другой программой")
                                .arg(QDir::toNativeSeparators(file)));
    QCOMPARE(done, saved);
    const QStringList left = QDir(m_work->path()).entryList(QDir::Files | QDir::Hidden);
    if (saved) {
        // When saved, the report replaced "Отчет" in place, so the sheet names stay as in the
        // fixture, but the bytes differ.
        QCOMPARE(namesOf(readXlsx(file)), namesOf(readXlsx(fixture(QStringLiteral("multisheet.xlsx")))));
        QVERIFY(contentOf(file) != workbook);
    } else {
        // When refused, the file holds what the other program left, or nothing after removal,
        // since contentOf reads a missing file as empty.
        QCOMPARE(contentOf(file), change == QLatin1String("remove") ? QByteArray() : edited);
    }
    // No temporary file of the save remains, and after removal nothing at all remains.
    QCOMPARE(left, change == QLatin1String("remove") ? QStringList() : QStringList{QStringLiteral("книга.xlsx")});
}

QTEST_MAIN(tst_reportworkbook)
#include "tst_reportworkbook.moc"
