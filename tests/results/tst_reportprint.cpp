#include "input/CCheckAutoSPG.h"
#include "results/CResultForm.h"
#include "tests/calc/CalcFixtures.h"
#include "tests/input/PairWindowDriver.h"
#include "tests/input/TaskPanelHelpers.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/ReportOutputFolder.h"
#include "tests/support/Screenshots.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Seeded scheme ids.
constexpr int kThreePhaseShortCircuit = 13; // c3FKz, "Переменный ток"
constexpr int kPhasePhaseOneEnd = 1;        // cF_F10, "Постоянный ток"
constexpr int kWireToEarth = 25;            // cTZW, "Трос"
constexpr int kAutomaticChoice = 38;        // cAuto_DC
constexpr int kCombinedDc = 39;
constexpr int kCombinedAc = 40;

// The seeded line of the manual's first calculation: three segments, 41.67 km.
constexpr int kExampleLine = 4;

constexpr double kReadablePoints = 7;

const QString kLoadSheet = QStringLiteral("Механические параметры");

enum class Run { Ac, Dc, Rectifier, ProtectionWire, Automatic, CombinedAc, CombinedDc };

// The example line iced over its whole length, or a line of ten segments (of
// phase wires, or of protection wires) iced over 5 km of each: the longest
// shapes of the reports.
enum class Line { Example, TenSegments, TenProtectionWires };

struct Shape
{
    const char *name;
    Run run;
    Line line;
    const char *kind; // the calculation kind the run leaves
};

const Shape kShapes[] = {
    {"AC", Run::Ac, Line::TenSegments, "AC"},
    {"DC", Run::Dc, Line::TenSegments, "DC"},
    {"DC through the rectifier", Run::Rectifier, Line::TenSegments, "UP"},
    {"protection wire", Run::ProtectionWire, Line::TenProtectionWires, "TR"},
    {"combined AC", Run::CombinedAc, Line::TenSegments, "COMBO"},
    {"combined DC", Run::CombinedDc, Line::TenSegments, "cCombo_DC"},
    // Every scheme ticked.
    {"automatic choice on the example line", Run::Automatic, Line::Example, "AUTO"},
    {"automatic choice on ten segments", Run::Automatic, Line::TenSegments, "AUTO"},
};

// The texts in the first column of a result block that begin a section it
// keeps on one page: its inputs, the steady values, a cycle, the instant
// values, the segments, the problems of a segment.
bool beginsSection(const QString &text, const QString &above)
{
    static const QStringList starts{QStringLiteral("Длина линии, км:"),
                                    QStringLiteral("Расчетные параметры плавки гололеда"),
                                    QStringLiteral("Мгновенные значения"), QStringLiteral("№ участка:")};
    static const QRegularExpression cycle(QStringLiteral("^\\d+ цикл плавки$"));
    static const QRegularExpression problems(QStringLiteral("^Участок .* содержит следующие ошибки:$"));
    // The first cycle of the steady values stays with their headings.
    return starts.contains(text) || problems.match(text).hasMatch()
           || (cycle.match(text).hasMatch() && above != QStringLiteral("Установившиеся значения"));
}

// The texts that begin a group of rows a report keeps on one page where it
// lists segments one below the other: a segment's name above its values, the
// problems of a segment.
bool beginsSegmentGroup(const QString &text)
{
    static const QRegularExpression problems(QStringLiteral("^Участок .* содержит следующие ошибки:$"));
    return text.startsWith(QStringLiteral("Наименование участка: ")) || problems.match(text).hasMatch();
}

// A sheet's cells as readXlsx gives them, by row and column.
class SheetCells
{
public:
    explicit SheetCells(const QJsonObject &sheet)
    {
        const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            const int row = cellOf(cell.key()).first;
            const int column = cellOf(cell.key()).second;
            const QJsonValue value = cell.value().toObject()[QStringLiteral("value")];
            if (!value.isNull())
                m_values[qMakePair(row, column)] = value;
            m_lastRow = std::max(m_lastRow, row);
        }
        for (const QJsonValue &merged : sheet[QStringLiteral("merged")].toArray()) {
            const QStringList corners = merged.toString().split(QLatin1Char(':'));
            const QPair<int, int> first = cellOf(corners.value(0));
            m_mergedTo[first] = cellOf(corners.value(1)).second;
        }
    }
    QString text(int row, int column) const { return m_values.value(qMakePair(row, column)).toVariant().toString(); }
    bool isNumber(int row, int column) const { return m_values.value(qMakePair(row, column)).isDouble(); }
    // The first row from `row` down that holds something in column, 0 when none.
    int firstFilled(int row, int column) const
    {
        for (; row <= m_lastRow; ++row)
            if (m_values.contains(qMakePair(row, column)))
                return row;
        return 0;
    }
    // The first row that holds text in column, 0 when none.
    int rowOf(const QString &text, int column) const
    {
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            if (it.key().second == column && it->toString() == text)
                return it.key().first;
        return 0;
    }
    bool filled(int row, int column) const { return m_values.contains(qMakePair(row, column)); }
    // The cells, by row and column, whose text passes the test.
    QVector<QPair<int, int>> cellsWhere(const std::function<bool(const QString &)> &test) const
    {
        QVector<QPair<int, int>> found;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            if (test(it->toVariant().toString()))
                found << it.key();
        return found;
    }
    // The last column of the merge that begins at the cell, else its own.
    int mergedTo(int row, int column) const { return m_mergedTo.value(qMakePair(row, column), column); }
    // The columns that hold something in row, in order.
    QVector<int> filledColumns(int row) const
    {
        QVector<int> columns;
        for (auto it = m_values.lowerBound(qMakePair(row, 0)); it != m_values.cend() && it.key().first == row; ++it)
            columns << it.key().second;
        return columns;
    }

private:
    // "AK12" -> (12, 37).
    static QPair<int, int> cellOf(const QString &name)
    {
        static const QRegularExpression pattern(QStringLiteral("^([A-Z]+)(\\d+)$"));
        const QRegularExpressionMatch m = pattern.match(name);
        int column = 0;
        for (const QChar c : m.captured(1))
            column = column * 26 + (c.unicode() - 'A' + 1);
        return qMakePair(m.captured(2).toInt(), column);
    }

    QMap<QPair<int, int>, QJsonValue> m_values;
    QMap<QPair<int, int>, int> m_mergedTo; // the last column of a merge, by its first cell
    int m_lastRow = 0;
};

} // namespace

Q_DECLARE_METATYPE(const Shape *)

// Every kind of report in its longest shapes, written after a real run and
// printed by LibreOffice: text at least 7 points high on every page, every
// sheet one page wide or one page per column block and per part of a block
// it sets. The automatic choice's summary breaks its pages only between whole
// schemes, its result blocks each begin a page and break only between the
// sections and segments they keep together, under their titles and caption.
class tst_reportprint : public QObject
{
    Q_OBJECT

private:
    InputPageFixture f;
    std::unique_ptr<ReportOutputFolder> m_output;
    QTemporaryDir m_printed;
    int m_tenSegments = 0;
    int m_tenProtectionWires = 0;
    QMap<QString, OfficeDocument> m_office; // by shape
    QMap<QString, QJsonObject> m_books;     // by shape, read once: openpyxl is slow on the larger ones

    int addTenSegmentLine(const QString &name, const QVector<int> &wireTypes);
    // The line iced, the voltage at both melting buses behind reactors of 0.5
    // ohm, and the load of the iced wire asked for.
    void prepare(Line line, bool rectifier)
    {
        f.reset();
        f.window().config->openXls = false;
        panel::chooseLine(f, line == Line::Example       ? kExampleLine
                             : line == Line::TenSegments ? m_tenSegments
                                                         : m_tenProtectionWires);
        for (int row = 0; row < panel::table(f)->rowCount(); ++row) {
            if (line == Line::Example)
                panel::edit(f, row, 9, QStringLiteral("100")); // percent of the segment
            else
                panel::edit(f, row, 8, QStringLiteral("5")); // km
        }
        f.window().schemePage->setUpgChecked(QStringLiteral("UPGCheckBox"), rectifier);
    }
    void typeSupplyAndLoad(const QString &kV)
    {
        for (const char *name : {"uLin1TextBox", "uLin2TextBox"})
            f.field(QLatin1String(name))->setText(kV);
        for (const char *name : {"xReak1TextBox", "xReak2TextBox"})
            f.field(QLatin1String(name))->setText(QStringLiteral("0.5"));
        f.box(QStringLiteral("CalcWightLoadCheckBox"))->setChecked(true);
        f.field(QStringLiteral("L_TextBox"))->setText(QStringLiteral("250"));
        f.field(QStringLiteral("S_TextBox"))->setText(QStringLiteral("5,5"));
    }
    void setUp(const Shape &shape)
    {
        switch (shape.run) {
        case Run::Ac:
        case Run::Dc:
        case Run::Rectifier:
        case Run::ProtectionWire:
            prepare(shape.line, shape.run == Run::Rectifier);
            f.window().schemePage->selectScheme(shape.run == Run::Ac               ? kThreePhaseShortCircuit
                                                : shape.run == Run::ProtectionWire ? kWireToEarth
                                                                                   : kPhasePhaseOneEnd);
            break;
        case Run::Automatic: {
            prepare(shape.line, true);
            f.window().schemePage->selectScheme(kAutomaticChoice);
            f.window().checkAutoSPG->hide();
            f.window().taskState.tr1 = CalcFixtures::tmn6300();
            f.window().taskState.tr2 = CalcFixtures::tmn6300();
            QList<SchemeRec> &offered = f.window().schemePage->offeredSchemes;
            for (int entry = CschemeSlipTabPage::firstDirectCurrentScheme; entry < offered.size(); ++entry)
                offered[entry].autoSelected = 1;
            // The transformers' 6 kV, below the seeded range of the melting voltage.
            f.window().config->checkRanges = false;
            break;
        }
        case Run::CombinedAc:
        case Run::CombinedDc:
            prepare(shape.line, false);
            pairWindow::open(f, shape.run == Run::CombinedAc ? kCombinedAc : kCombinedDc);
            pairWindow::choose(f, shape.run == Run::CombinedAc ? QStringLiteral("c2FKz") : QStringLiteral("cF_F10"),
                               shape.run == Run::CombinedAc ? QStringLiteral("cF_ZY") : QStringLiteral("cF_2F10"));
            // A tower 5, 5 and 10 m between the phases.
            f.window().taskState.tower.ab = 5;
            f.window().taskState.tower.bc = 5;
            f.window().taskState.tower.ca = 10;
            break;
        }
        typeSupplyAndLoad(shape.run == Run::Automatic ? QStringLiteral("6") : QStringLiteral("10.5"));
        f.boxes().clear();
    }
    // The report the result window opens now; "" when none.
    QString openedReport()
    {
        UrlRecorder opened;
        f.window().resultForm->on_button1_clicked();
        return opened.opened.size() == 1 ? opened.opened.first().toLocalFile() : QString();
    }
    void writeReport(const Shape &shape, QString &workbook);
    // The current row's shape, its workbook as LibreOffice printed it and as it reads back.
    struct Printed
    {
        const Shape *shape = nullptr;
        OfficeDocument office;
        QJsonObject book;
    };
    void printed(Printed &shown);
    static void automaticShapes();
    static void savePage(const QString &pdf, int page, const QString &fileName);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readableOnPaper_data();
    void readableOnPaper();
    void summaryBreaksBetweenWholeSchemes_data() { automaticShapes(); }
    void summaryBreaksBetweenWholeSchemes();
    void blocksBreakBetweenTheirSections_data() { automaticShapes(); }
    void blocksBreakBetweenTheirSections();
    void segmentsBreakBetweenTheirGroups_data() { readableOnPaper_data(); }
    void segmentsBreakBetweenTheirGroups();
};

int tst_reportprint::addTenSegmentLine(const QString &name, const QVector<int> &wireTypes)
{
    const int line = f.db()
                         .scalar(QStringLiteral("INSERT INTO LINE (name, sbs_id, sbs_id_2, vlt_id) SELECT '%1', "
                                                "sbs_id, sbs_id_2, vlt_id FROM LINE WHERE l_id = %2 RETURNING l_id")
                                     .arg(name)
                                     .arg(kExampleLine))
                         .toInt();
    for (int i = 0; i < 10; ++i)
        if (!f.db().exec(QStringLiteral("INSERT INTO LINESEGMENT (name, l_id, length, p_count, t_w_id) "
                                        "VALUES ('Опора %1 - Опора %2', %3, %4, 1, %5)")
                             .arg(10 * i)
                             .arg(10 * i + 10)
                             .arg(line)
                             .arg(6 + i)
                             .arg(wireTypes[i % wireTypes.size()])))
            return 0;
    return line;
}

void tst_reportprint::writeReport(const Shape &shape, QString &workbook)
{
    setUp(shape);
    f.page()->findChild<QPushButton *>(QStringLiteral("SolvButton"))->click();
    QCOMPARE(f.window().calcKind, QString::fromLatin1(shape.kind));
    workbook = m_printed.filePath(QString::fromLatin1(shape.name) + QStringLiteral(".xlsx"));
    QVERIFY(QFile::rename(openedReport(), workbook));
}

// The reports of every shape are written first and printed by one
// LibreOffice, which takes long to start.
void tst_reportprint::initTestCase()
{
    QString error;
    QVERIFY2(f.start(error), qPrintable(error));
    QVERIFY(m_printed.isValid());
    m_output.reset(new ReportOutputFolder);
    QVERIFY(m_output->ok());
    m_tenSegments = addTenSegmentLine(QStringLiteral("Десять участков"), {1, 2, 24});
    m_tenProtectionWires = addTenSegmentLine(QStringLiteral("Десять участков троса"), {88, 5});
    QVERIFY(m_tenSegments > 0 && m_tenProtectionWires > 0);

    QStringList workbooks;
    for (const Shape &shape : kShapes) {
        QString workbook;
        writeReport(shape, workbook);
        if (QTest::currentTestFailed())
            return;
        workbooks << workbook;
    }
    const QVector<OfficeDocument> office = convertWithOffice(workbooks, QStringLiteral("pdf"), m_printed.path(), &error);
    QVERIFY2(office.size() == workbooks.size(), qPrintable(error));
    for (int i = 0; i < office.size(); ++i)
        m_office[QString::fromLatin1(kShapes[i].name)] = office[i];
}

void tst_reportprint::cleanupTestCase()
{
    m_output.reset();
    QCOMPARE(f.slotWarnings.seen(), QStringList());
}

void tst_reportprint::printed(Printed &shown)
{
    QFETCH(const Shape *, shape);
    shown.shape = shape;
    const QString name = QString::fromLatin1(shape->name);
    shown.office = m_office.value(name);
    QVERIFY2(shown.office.loaded && QFile::exists(shown.office.output), qPrintable(shown.office.failure));
    if (!m_books.contains(name))
        m_books[name] = readXlsx(shown.office.input);
    shown.book = m_books[name];
    // Every report carries the load sheet.
    QVERIFY(shown.book[QStringLiteral("sheets")].toArray().contains(kLoadSheet));
}

void tst_reportprint::readableOnPaper_data()
{
    QTest::addColumn<const Shape *>("shape");
    for (const Shape &shape : kShapes)
        QTest::newRow(shape.name) << &shape;
}

void tst_reportprint::automaticShapes()
{
    QTest::addColumn<const Shape *>("shape");
    for (const Shape &shape : kShapes)
        if (shape.run == Run::Automatic)
            QTest::newRow(shape.name) << &shape;
}

void tst_reportprint::readableOnPaper()
{
    Printed p;
    printed(p);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageWidthMismatch(p.office), QString());

    const QVector<PrintedText> texts = printedTexts(p.office.output);
    QSet<int> pagesWithText;
    QStringList small;
    for (const PrintedText &text : texts) {
        pagesWithText << text.page;
        if (text.size < kReadablePoints)
            small << QStringLiteral("page %1: \"%2\" %3 pt").arg(text.page).arg(text.text).arg(text.size);
    }
    QVERIFY2(small.isEmpty(), qPrintable(small.mid(0, 10).join(QLatin1Char('\n'))));
    // The sizes are those of every page.
    QCOMPARE(pagesWithText.size(), printedPages(p.office.output).size());
}

// Each page of the summary holds whole schemes, a scheme's line with its four
// times, under the title and the line's name.
void tst_reportprint::summaryBreaksBetweenWholeSchemes()
{
    Printed p;
    printed(p);
    if (QTest::currentTestFailed())
        return;
    const SheetCells summary(p.book[QStringLiteral("data")].toObject()[QStringLiteral("Отчет")].toObject());
    const QString head = summary.text(1, 1) + QLatin1Char('\n') + summary.text(2, 1) + QLatin1Char('\n');
    QStringList timeLabels;
    for (int row = 5; row <= 8; ++row)
        timeLabels << summary.text(row, 1);
    const int schemes = p.book[QStringLiteral("sheets")].toArray().size() - 2;
    QCOMPARE(schemes, 13);

    // The summary prints first, on the pages that show times.
    const QStringList pages = printedPages(p.office.output);
    int page = 0;
    int printedSchemes = 0;
    QStringList split;
    for (; page < pages.size() && pages[page].contains(timeLabels[0]); ++page) {
        QVERIFY2(pages[page].startsWith(head), qPrintable(pages[page].left(100)));
        const int onPage = pages[page].count(QStringLiteral("Схема плавки:"));
        for (const QString &label : timeLabels)
            if (pages[page].count(label) != onPage)
                split << QStringLiteral("page %1: %2 schemes, %3 times \"%4\"")
                             .arg(page + 1)
                             .arg(onPage)
                             .arg(pages[page].count(label))
                             .arg(label);
        printedSchemes += onPage;
    }
    QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
    QCOMPARE(printedSchemes, schemes);
    // Too long for one page: the breaks are what is checked.
    QVERIFY(page > 1);
    savePage(p.office.output, 1,
             QStringLiteral("report-print-automatic-summary-%1.png").arg(p.shape->line == Line::Example ? "example" : "ten"));
}

// On every scheme's sheet: each result block begins a page, and a page begins
// only at a section of every block (or below its end) and, within a block,
// only at a segment's column pair; every page showing a block's labels shows
// the titles and that block's caption above them, across the page.
void tst_reportprint::blocksBreakBetweenTheirSections()
{
    Printed p;
    printed(p);
    if (QTest::currentTestFailed())
        return;
    const QJsonObject data = p.book[QStringLiteral("data")].toObject();
    const QStringList pages = printedPages(p.office.output);
    QStringList captions;
    QSet<QString> labels; // of every block
    QString head;
    QStringList misplaced;
    int blockPages = 0; // pages of a block split across
    for (const OfficeDocument::Sheet &sheet : p.office.sheets) {
        if (sheet.name == QStringLiteral("Отчет") || sheet.name == kLoadSheet)
            continue;
        const SheetCells cells(data[sheet.name].toObject());
        head = cells.text(1, 1) + QLatin1Char('\n') + cells.text(2, 1) + QLatin1Char('\n');
        const QVector<int> blocks = cells.filledColumns(3); // the captions' columns
        QCOMPARE(blocks.size(), 4);
        captions.clear();
        for (int column : blocks)
            captions << cells.text(3, column);
        for (int j = 1; j < blocks.size(); ++j)
            QVERIFY2(sheet.columnBreaks.contains(blocks[j]), qPrintable(sheet.name));
        for (int column : sheet.columnBreaks) {
            if (blocks.contains(column))
                continue;
            const int c0 = *std::prev(std::upper_bound(blocks.begin(), blocks.end(), column));
            ++blockPages;
            // Past the block's titles, not between the two columns of a segment.
            const int numbers = cells.rowOf(QStringLiteral("№ участка:"), c0);
            if (column <= cells.mergedTo(1, c0) || (numbers > 0 && cells.isNumber(numbers, column - 1)))
                misplaced << QStringLiteral("%1: a page begins at column %2 of block %3")
                                 .arg(sheet.name)
                                 .arg(column)
                                 .arg(cells.text(3, c0));
        }
        for (int row : sheet.rowBreaks) {
            for (int c0 : blocks) {
                const int first = cells.firstFilled(row, c0);
                if (first > 0 && !beginsSection(cells.text(first, c0), cells.text(first - 1, c0)))
                    misplaced << QStringLiteral("%1: a page begins at row %2, before \"%3\" of block %4")
                                     .arg(sheet.name)
                                     .arg(row)
                                     .arg(cells.text(first, c0))
                                     .arg(cells.text(3, c0));
            }
        }
        for (int c0 : blocks)
            for (int row = cells.firstFilled(4, c0); row > 0; row = cells.firstFilled(row + 1, c0))
                labels << cells.text(row, c0);
    }
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    // Ten segments take two pages across per block, the example's three one.
    QCOMPARE(blockPages > 0, p.shape->line == Line::TenSegments);

    QMap<int, QSizeF> pageSizes; // by page, from 0
    for (const PrintedWord &word : printedWords(p.office.output))
        pageSizes[word.page - 1] = word.pageSize;
    QStringList untitled;
    int firstBlockPage = -1;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = pages[page].split(QLatin1Char('\n'));
        const bool labelled = std::any_of(lines.begin(), lines.end(), [&labels](const QString &line) {
            return std::any_of(labels.begin(), labels.end(),
                               [&line](const QString &label) { return line.startsWith(label); });
        });
        // The summary's pages show its scheme lines, the load sheet's its own title.
        if (!labelled || pages[page].contains(QStringLiteral("Время плавки неуправляемой ВУ"))
            || pages[page].contains(QStringLiteral("механические параметры")))
            continue;
        int shown = 0;
        for (const QString &caption : captions)
            if (pages[page].startsWith(head + caption + QLatin1Char('\n')))
                ++shown;
        // The blocks print across the page.
        if (shown != 1 || pageSizes[page].width() < pageSizes[page].height())
            untitled << QStringLiteral("page %1: %2").arg(page + 1).arg(pages[page].left(120));
        if (firstBlockPage < 0)
            firstBlockPage = page;
    }
    QVERIFY2(untitled.isEmpty(), qPrintable(untitled.join(QLatin1Char('\n'))));
    QVERIFY(firstBlockPage >= 0);
    savePage(p.office.output, firstBlockPage,
             QStringLiteral("report-print-automatic-block-%1.png").arg(p.shape->line == Line::Example ? "example" : "ten"));
}

// Where a sheet lists its segments one below the other (the AC and
// protection-wire results, the load sheet) a page never begins between a
// segment's name and the last of its values, nor inside the problems of a
// segment: every sheet of every report, as LibreOffice paginates it.
void tst_reportprint::segmentsBreakBetweenTheirGroups()
{
    Printed p;
    printed(p);
    if (QTest::currentTestFailed())
        return;
    const QJsonObject data = p.book[QStringLiteral("data")].toObject();
    QStringList split;
    for (const OfficeDocument::Sheet &sheet : p.office.sheets) {
        const SheetCells cells(data[sheet.name].toObject());
        for (const auto &start : cells.cellsWhere(beginsSegmentGroup)) {
            // The group runs down its column to the next group or an empty cell.
            int last = start.first;
            while (cells.filled(last + 1, start.second) && !beginsSegmentGroup(cells.text(last + 1, start.second)))
                ++last;
            for (int row : sheet.rowBreaks)
                if (start.first < row && row <= last)
                    split << QStringLiteral("%1: a page begins at row %2, inside \"%3\" (rows %4 to %5)")
                                 .arg(sheet.name)
                                 .arg(row)
                                 .arg(cells.text(start.first, start.second))
                                 .arg(start.first)
                                 .arg(last);
        }
    }
    QVERIFY2(split.isEmpty(), qPrintable(split.join(QLatin1Char('\n'))));
}

// A page of the PDF as a picture, for a person to look at.
void tst_reportprint::savePage(const QString &pdf, int page, const QString &fileName)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                         QString::number(page + 1), QStringLiteral("-r"), QStringLiteral("110"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    QVERIFY(p.waitForFinished(120000) && p.exitCode() == 0);
    QFile::remove(screenshotPath(fileName));
    QVERIFY(QFile::copy(prefix + QStringLiteral(".png"), screenshotPath(fileName)));
}

QTEST_MAIN(tst_reportprint)
#include "tst_reportprint.moc"
