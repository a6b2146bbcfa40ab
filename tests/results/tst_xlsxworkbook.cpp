/*
 * Exercises CXlsxWorkbook from the outside: each test builds a workbook, saves it and checks what
 * a reader or an office conversion finds in the file, not the workbook's own state. saveAndRead
 * saves a workbook and reads it back through readXlsx into JSON holding the sheet names, the
 * active sheet and, per sheet, its cells, merges, sizes and images. printWithOffice saves a
 * workbook and converts it to PDF so that page layout can be checked. initTestCase writes one
 * formatted sheet whose cells, kept in m_formats, feed every row of formatsReachTheFile, so it has
 * to run first.
 */
#include "results/CXlsxWorkbook.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/NonFileTarget.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

class tst_xlsxworkbook : public QObject
{
    Q_OBJECT

private:
    // Holds the files the tests save. Names such as value.xlsx are reused from row to row, so each
    // save replaces the one before it.
    QTemporaryDir m_dir;
    QJsonObject m_formats; // the sheet written by initTestCase

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A failed save or read only logs a warning, and a read that finds nothing returns an empty
    // object. The caller's comparisons then fail on that empty object and show what went wrong.
    static QJsonObject saveAndRead(const CXlsxWorkbook &book, const QString &file)
    {
        QString error;
        if (!book.saveAs(file, error))
            qWarning() << error;
        QString readError;
        const QJsonObject read = readXlsx(file, &readError);
        if (read.isEmpty())
            qWarning() << readError;
        return read;
    }

    // Saves the workbook and prints it to PDF in `printed` with LibreOffice,
    // which has to print every sheet one page wide per column block it sets.
    void printWithOffice(const CXlsxWorkbook &book, const QString &name, const QTemporaryDir &printed,
                         OfficeDocument &office) const
    {
        const QString file = path(name);
        QString error;
        // QVERIFY and QCOMPARE in a helper return only from the helper, so callers check
        // QTest::currentTestFailed before they use office.
        QVERIFY2(book.saveAs(file, error), qPrintable(error));
        office = convertWithOffice(file, QStringLiteral("pdf"), printed.path(), &error);
        QVERIFY2(office.loaded && QFile::exists(office.output), qPrintable(error + office.failure));
        QCOMPARE(pageWidthMismatch(office), QString());
    }

    // An unknown sheet name gives an empty object, so later lookups through it read as empty
    // values instead of failing.
    static QJsonObject sheet(const QJsonObject &book, const QString &name)
    {
        return book[QStringLiteral("data")].toObject()[name].toObject();
    }

private slots:
    void initTestCase();
    void sheetsAreAddedRenamedAndSelected();
    void unusableSheetNamesAreRefused_data();
    void unusableSheetNamesAreRefused();
    void formatsReachTheFile_data();
    void formatsReachTheFile();
    void valuesKeepTheirKind_data();
    void valuesKeepTheirKind();
    void mergesCarryTheirFormat();
    void overlappingOrSingleCellMergesAreRefused();
    void sizesAndImagesAreKept();
    void unusableSizesAreRefused_data();
    void unusableSizesAreRefused();
    void tallColumnBlocksBreakBetweenKeptRows();
    void wideSheetBreaksBetweenKeptColumns();
    void saveReplacesAnExistingFile();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void whatIsNoFileIsNotReplaced_data();
    void whatIsNoFileIsNotReplaced();
};

// Writes the four cells that formatsReachTheFile checks, A1 to A4, on sheet Форматы. Rows and
// columns passed to write are one-based, so write(2, 1, ...) lands in A2.
void tst_xlsxworkbook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Форматы")));

    CXlsxFormat header; // bold title
    header.setFontBold(true);
    header.setHorizontalAlignment(CXlsxFormat::HAlign::Center);
    book.write(QStringLiteral("A1"), QStringLiteral("Заголовок"), header);

    CXlsxFormat shaded; // centred number on a grey fill
    shaded.setHorizontalAlignment(CXlsxFormat::HAlign::Center);
    shaded.setVerticalAlignment(CXlsxFormat::VAlign::Center);
    shaded.setBorderStyle(CXlsxFormat::Border::Thin);
    // 217 is D9 in hex, so this fill reads back as the ARGB value FFD9D9D9.
    shaded.setFillColor(QColor(217, 217, 217));
    shaded.setNumberFormat(QStringLiteral("#0.00"));
    book.write(2, 1, 3.14159, shaded);

    CXlsxFormat sides; // a different style on each side
    sides.setTextWrap(true);
    sides.setHorizontalAlignment(CXlsxFormat::HAlign::Right);
    sides.setVerticalAlignment(CXlsxFormat::VAlign::Top);
    sides.setBorderStyle(CXlsxFormat::Border::Thin);
    // Thin, set first, covers all four sides; the top and left settings then override it. The
    // border list reads back as left none, right thin, top medium, bottom thin.
    sides.setTopBorderStyle(CXlsxFormat::Border::Medium);
    sides.setLeftBorderStyle(CXlsxFormat::Border::None);
    book.write(3, 1, QStringLiteral("перенос"), sides);

    CXlsxFormat large;
    large.setFontSize(14);
    large.setBottomBorderStyle(CXlsxFormat::Border::Medium);
    large.setHorizontalAlignment(CXlsxFormat::HAlign::Left);
    book.write(4, 1, QStringLiteral("Дата"), large);

    const QJsonObject read = saveAndRead(book, path(QStringLiteral("formats.xlsx")));
    // The read cells are keyed by reference, such as A1.
    m_formats = sheet(read, QStringLiteral("Форматы"))[QStringLiteral("cells")].toObject();
    QVERIFY(!m_formats.isEmpty());
}

void tst_xlsxworkbook::sheetsAreAddedRenamedAndSelected()
{
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Отчет")));
    // addSheet makes the new sheet current, so the first write lands on Лист2. Renaming keeps its
    // cell and its place after Отчет.
    QVERIFY(book.addSheet(QStringLiteral("Лист2")));
    QCOMPARE(book.currentSheetName(), QStringLiteral("Лист2"));
    book.write(1, 1, QStringLiteral("на втором"));
    QVERIFY(book.renameSheet(QStringLiteral("Лист2"), QStringLiteral("Механические параметры")));
    // Selecting redirects the next write and also makes Отчет the active sheet in the saved file.
    QVERIFY(book.selectSheet(QStringLiteral("Отчет")));
    book.write(1, 1, QStringLiteral("на первом"));
    QVERIFY(!book.selectSheet(QStringLiteral("Нет такого")));
    QVERIFY(!book.renameSheet(QStringLiteral("Нет такого"), QStringLiteral("Другое")));

    const QJsonObject read = saveAndRead(book, path(QStringLiteral("sheets.xlsx")));
    QCOMPARE(read[QStringLiteral("sheets")].toArray(),
             QJsonArray({QStringLiteral("Отчет"), QStringLiteral("Механические параметры")}));
    QCOMPARE(read[QStringLiteral("active")].toString(), QStringLiteral("Отчет"));
    const auto a1 = [&](const QString &name) {
        return sheet(read, name)[QStringLiteral("cells")].toObject()[QStringLiteral("A1")].toObject()
            [QStringLiteral("value")].toString();
    };
    QCOMPARE(a1(QStringLiteral("Отчет")), QStringLiteral("на первом"));
    QCOMPARE(a1(QStringLiteral("Механические параметры")), QStringLiteral("на втором"));
}

// Each row breaks one naming rule: empty, a case-insensitive duplicate of Отчет, over 31
// characters, a slash, a bracket, or a leading apostrophe.
void tst_xlsxworkbook::unusableSheetNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("taken, other case") << QStringLiteral("отчет");
    QTest::newRow("32 characters") << QString(32, QLatin1Char('x'));
    QTest::newRow("slash") << QStringLiteral("a/b");
    QTest::newRow("bracket") << QStringLiteral("a[1]");
    QTest::newRow("leading apostrophe") << QStringLiteral("'a");
}

void tst_xlsxworkbook::unusableSheetNamesAreRefused()
{
    QFETCH(QString, name);
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Отчет")));
    QVERIFY(book.addSheet(QStringLiteral("Второй")));
    QVERIFY(!book.addSheet(name));
    QVERIFY(!book.renameSheet(QStringLiteral("Второй"), name));
    // A refused name changes nothing: both sheets keep their names and their order.
    QCOMPARE(book.sheetNames(), QStringList({QStringLiteral("Отчет"), QStringLiteral("Второй")}));
}

void tst_xlsxworkbook::formatsReachTheFile_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("halign");
    QTest::addColumn<QString>("valign");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QStringList>("borders"); // left, right, top, bottom
    QTest::addColumn<QString>("numberFormat");

    // A missing key reads back through toString as an empty string, so none stands for an unset
    // alignment, fill or border side.
    const QString none;
    // The plain cells are expected to read back at size 11 with the General number format, since
    // none of them sets either.
    QTest::newRow("bold centred") << "A1" << true << 11.0 << "center" << none << false << none
                                  << QStringList({none, none, none, none}) << "General";
    QTest::newRow("filled number") << "A2" << false << 11.0 << "center" << "center" << false << "FFD9D9D9"
                                   << QStringList({"thin", "thin", "thin", "thin"}) << "#0.00";
    QTest::newRow("sides apart") << "A3" << false << 11.0 << "right" << "top" << true << none
                                 << QStringList({none, "thin", "medium", "thin"}) << "General";
    QTest::newRow("large, underlined") << "A4" << false << 14.0 << "left" << none << false << none
                                       << QStringList({none, none, none, "medium"}) << "General";
}

void tst_xlsxworkbook::formatsReachTheFile()
{
    QFETCH(QString, cell);
    QFETCH(bool, bold);
    QFETCH(double, size);
    QFETCH(QString, halign);
    QFETCH(QString, valign);
    QFETCH(bool, wrap);
    QFETCH(QString, fill);
    QFETCH(QStringList, borders);
    QFETCH(QString, numberFormat);

    // A cell that is missing from m_formats fails here with its reference, instead of failing
    // later on some single attribute.
    const QJsonObject c = m_formats[cell].toObject();
    QVERIFY2(!c.isEmpty(), qPrintable(cell));
    QCOMPARE(c[QStringLiteral("bold")].toBool(), bold);
    QCOMPARE(c[QStringLiteral("size")].toDouble(), size);
    QCOMPARE(c[QStringLiteral("halign")].toString(), halign);
    QCOMPARE(c[QStringLiteral("valign")].toString(), valign);
    QCOMPARE(c[QStringLiteral("wrap")].toBool(), wrap);
    QCOMPARE(c[QStringLiteral("fill")].toString(), fill);
    QStringList read;
    for (const QJsonValue &side : c[QStringLiteral("border")].toArray())
        read.append(side.toString());
    QCOMPARE(read, borders);
    QCOMPARE(c[QStringLiteral("number_format")].toString(), numberFormat);
}

void tst_xlsxworkbook::valuesKeepTheirKind_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonValue>("read");

    QTest::newRow("formula-like text") << QVariant(QStringLiteral("=1+1")) << "s" << QJsonValue("=1+1");
    QTest::newRow("number-like text") << QVariant(QStringLiteral("0012")) << "s" << QJsonValue("0012");
    QTest::newRow("apostrophe text") << QVariant(QStringLiteral("О'Нил")) << "s" << QJsonValue("О'Нил");
    QTest::newRow("double") << QVariant(2.5) << "n" << QJsonValue(2.5);
    QTest::newRow("int") << QVariant(-7) << "n" << QJsonValue(-7);
    // NaN and the infinities cannot be stored as numbers, so they are expected as the text nan and
    // -inf of type s. Finite numbers are of type n.
    QTest::newRow("not a number") << QVariant(qQNaN()) << "s" << QJsonValue("nan");
    QTest::newRow("infinity") << QVariant(-qInf()) << "s" << QJsonValue("-inf");
}

void tst_xlsxworkbook::valuesKeepTheirKind()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QJsonValue, read);

    CXlsxWorkbook book;
    // No addSheet is called, yet the write succeeds; it goes to a default sheet that reads back as
    // Лист1. Row 2, column 2 is B2.
    QVERIFY(book.write(2, 2, value));
    const QJsonObject c = sheet(saveAndRead(book, path(QStringLiteral("value.xlsx"))), QStringLiteral("Лист1"))
                              [QStringLiteral("cells")].toObject()[QStringLiteral("B2")].toObject();
    QCOMPARE(c[QStringLiteral("type")].toString(), type);
    QCOMPARE(c[QStringLiteral("value")], read);
}

void tst_xlsxworkbook::mergesCarryTheirFormat()
{
    CXlsxFormat framed;
    framed.setBorderStyle(CXlsxFormat::Border::Thin);
    framed.setHorizontalAlignment(CXlsxFormat::HAlign::Center);
    CXlsxFormat bold;
    bold.setFontBold(true);

    CXlsxWorkbook book;
    // The merge's format reaches cells written into it later without a format of their own, as A1
    // shows below.
    QVERIFY(book.mergeCells(QStringLiteral("A1:G1"), framed));
    QVERIFY(book.write(1, 1, QStringLiteral("Сначала слияние"))); // plain write keeps the frame
    QVERIFY(book.write(2, 1, QStringLiteral("Потом слияние")));
    // Rows 2 to 3 and columns 1 to 4 make A2:D3. This merge frames A2, which was written before
    // the merge.
    QVERIFY(book.mergeCells(2, 1, 3, 4, framed)); // frames what was written before
    QVERIFY(book.mergeCells(QStringLiteral("A5:C5")));
    // A cell written with its own format after a plain merge keeps that format.
    QVERIFY(book.write(QStringLiteral("A5"), QStringLiteral("Свой формат"), bold));

    const QJsonObject s = sheet(saveAndRead(book, path(QStringLiteral("merge.xlsx"))), QStringLiteral("Лист1"));
    QStringList merged;
    for (const QJsonValue &r : s[QStringLiteral("merged")].toArray())
        merged.append(r.toString());
    // Sorted because the order in which the reader lists merges is not part of what is checked.
    merged.sort();
    QCOMPARE(merged, QStringList({"A1:G1", "A2:D3", "A5:C5"}));

    const QJsonObject cells = s[QStringLiteral("cells")].toObject();
    for (const char *cell : {"A1", "A2"}) {
        const QJsonObject c = cells[QLatin1String(cell)].toObject();
        QCOMPARE(c[QStringLiteral("halign")].toString(), QStringLiteral("center"));
        // Borders read back as left, right, top, bottom, so the first entry is the left side.
        QCOMPARE(c[QStringLiteral("border")].toArray().first().toString(), QStringLiteral("thin"));
    }
    QCOMPARE(cells[QStringLiteral("A1")].toObject()[QStringLiteral("value")].toString(), QStringLiteral("Сначала слияние"));
    // the last cell of a framed merge carries the frame too
    QCOMPARE(cells[QStringLiteral("G1")].toObject()[QStringLiteral("border")].toArray().last().toString(),
             QStringLiteral("thin"));
    QVERIFY(cells[QStringLiteral("A5")].toObject()[QStringLiteral("bold")].toBool());
}

// D4:E5 shares D4 with B2:D4. A1:A1 is a single cell, C1:A1 runs backwards and A1-B2 is not a
// range. E2:E4 only borders B2:D4, so it is accepted.
void tst_xlsxworkbook::overlappingOrSingleCellMergesAreRefused()
{
    CXlsxWorkbook book;
    QVERIFY(book.mergeCells(QStringLiteral("B2:D4")));
    QVERIFY(!book.mergeCells(QStringLiteral("D4:E5")));
    QVERIFY(!book.mergeCells(QStringLiteral("A1:A1")));
    QVERIFY(!book.mergeCells(QStringLiteral("C1:A1")));
    QVERIFY(!book.mergeCells(QStringLiteral("A1-B2")));
    QVERIFY(book.mergeCells(QStringLiteral("E2:E4")));
}

void tst_xlsxworkbook::sizesAndImagesAreKept()
{
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Размеры")));
    QVERIFY(book.setColumnWidth(2, 100));
    // Sets columns D to F; E is checked below. A height of 0.01 is close to zero but is still
    // kept.
    QVERIFY(book.setColumnWidth(4, 6, 12.3));
    QVERIFY(book.setRowHeight(6, 0.01));
    QVERIFY(book.setRowHeight(5, 70));
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(book.insertImage(3, 3, image));
    // A null image is refused, and C3 keeps the one image inserted before it.
    QVERIFY(!book.insertImage(3, 3, QImage()));

    const QJsonObject s = sheet(saveAndRead(book, path(QStringLiteral("sizes.xlsx"))), QStringLiteral("Размеры"));
    const QJsonObject heights = s[QStringLiteral("heights")].toObject();
    QCOMPARE(heights[QStringLiteral("6")].toDouble(), 0.01);
    QCOMPARE(heights[QStringLiteral("5")].toDouble(), 70.0);
    // Excel stores the width shown plus the cell padding, under one character more.
    const QJsonObject widths = s[QStringLiteral("widths")].toObject();
    for (const auto &expected : {qMakePair(QStringLiteral("B"), 100.0), qMakePair(QStringLiteral("E"), 12.3)}) {
        const double width = widths[expected.first].toDouble();
        // For column B at 100, the stored width must lie in [100, 101).
        QVERIFY2(width >= expected.second && width < expected.second + 1, qPrintable(expected.first));
    }
    QCOMPARE(s[QStringLiteral("images")].toArray(), QJsonArray({QStringLiteral("C3")}));
}

void tst_xlsxworkbook::unusableSizesAreRefused_data()
{
    QTest::addColumn<double>("size");
    QTest::newRow("negative") << -1.0;
    QTest::newRow("not a number") << qQNaN();
    QTest::newRow("infinite") << qInf();
}

// Such a size would make a file that Excel refuses to open.
void tst_xlsxworkbook::unusableSizesAreRefused()
{
    QFETCH(double, size);
    CXlsxWorkbook book;
    // The workbook has no sheet added, and every width and height call with the size is refused.
    // The saved default sheet must then hold no widths and no heights.
    QVERIFY(!book.setColumnWidth(2, size));
    QVERIFY(!book.setColumnWidth(2, 4, size));
    QVERIFY(!book.setRowHeight(3, size));

    const QJsonObject s = sheet(saveAndRead(book, path(QStringLiteral("unusable.xlsx"))), QStringLiteral("Лист1"));
    QCOMPARE(s[QStringLiteral("widths")].toObject(), QJsonObject());
    QCOMPARE(s[QStringLiteral("heights")].toObject(), QJsonObject());
}

// Three column blocks of 30 sections, each far taller than a page: LibreOffice
// prints every block on pages of its own, one page wide, each section whole
// on one page, the titles on every page and the text at least 7 points high.
void tst_xlsxworkbook::tallColumnBlocksBreakBetweenKeptRows()
{
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Блоки")));
    const int blockWidth = 6;
    for (int block = 0; block < 3; ++block) {
        // The blocks start at columns 1, 7 and 13. Each block has a wide label column and four
        // numeric columns, and its sixth column is left empty as a gap.
        const int c0 = 1 + blockWidth * block;
        QVERIFY(book.setColumnWidth(c0, 43));
        QVERIFY(book.setColumnWidth(c0 + 1, c0 + 4, 9.5));
        book.write(1, c0, QStringLiteral("Заголовок"));
        book.write(2, c0, QStringLiteral("Подзаголовок"));
        for (int section = 0; section < 30; ++section) {
            const int first = 3 + 7 * section; // five rows and two empty ones, but for the last
            book.write(first, c0, QStringLiteral("Блок%1-начало%2").arg(block).arg(section));
            for (int row = first + 1; row < first + 4; ++row)
                for (int column = c0; column < c0 + 5; ++column)
                    book.write(row, column, row * 10 + column);
            book.write(first + 4, c0, QStringLiteral("Блок%1-конец%2").arg(block).arg(section));
            // Keeps a section's five rows, from its start text to its end text, on one page. The
            // checks below compare the pages of those two texts.
            QVERIFY(book.keepRowsOnOnePage(first, first + 4));
        }
    }
    // Breaks begin the second and third blocks at columns 7 and 13. A break at column 1 is
    // refused, since there is nothing before it to split off.
    QVERIFY(book.printColumnBlocks({1 + blockWidth, 1 + 2 * blockWidth}));
    QVERIFY(book.repeatRowsOnEveryPage(1, 2));
    QVERIFY(!book.printColumnBlocks({1}));
    // A reversed range of rows is refused.
    QVERIFY(!book.keepRowsOnOnePage(5, 4));
    QTemporaryDir printed;
    OfficeDocument office;
    printWithOffice(book, QStringLiteral("blocks.xlsx"), printed, office);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(office.sheets.value(0).pagesAcross, 3);
    QVERIFY(office.sheets.value(0).pagesDown > 1);

    QMap<QString, int> pageOf; // each section's first and last text
    QMap<int, QSet<QString>> blocksOn;
    for (const PrintedWord &word : printedWords(office.output)) {
        QVERIFY2(word.box.height() >= 7, qPrintable(word.text));
        if (word.text.startsWith(QStringLiteral("Блок"))) {
            // left(5) is Блок followed by the block's digit, such as Блок2. Each page must hold
            // text from one block only.
            blocksOn[word.page] << word.text.left(5);
            pageOf[word.text] = word.page;
        }
    }
    // 3 blocks times 30 sections times a start and an end text make 180 distinct texts, each of
    // which must be printed.
    QCOMPARE(pageOf.size(), 3 * 30 * 2);
    for (auto it = blocksOn.cbegin(); it != blocksOn.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("page %1").arg(it.key())));
    for (int block = 0; block < 3; ++block)
        for (int section = 0; section < 30; ++section)
            QCOMPARE(pageOf.value(QStringLiteral("Блок%1-конец%2").arg(block).arg(section)),
                     pageOf.value(QStringLiteral("Блок%1-начало%2").arg(block).arg(section)));
    const QStringList pages = printedPages(office.output);
    // Every page starts with the repeated title row, rows 1 and 2.
    for (int page = 0; page < pages.size(); ++page)
        QVERIFY2(pages[page].startsWith(QStringLiteral("Заголовок")), qPrintable(pages[page].left(40)));
}

// A label column and twelve merged column pairs, far wider than a page at 7
// points: LibreOffice prints the sheet on two pages side by side, the second
// beginning at a pair rather than in the middle of one where the first page
// would have room for half of it, the labels printed again on it, the text
// at least 7 points high.
void tst_xlsxworkbook::wideSheetBreaksBetweenKeptColumns()
{
    CXlsxWorkbook book;
    QVERIFY(book.addSheet(QStringLiteral("Пары")));
    QVERIFY(book.setColumnWidth(1, 43));
    // Columns 2 to 25 are the 24 columns of the twelve pairs, each 6 wide.
    QVERIFY(book.setColumnWidth(2, 25, 6));
    for (int row = 2; row <= 10; ++row)
        book.write(row, 1, QStringLiteral("Строка%1").arg(row));
    for (int pair = 1; pair <= 12; ++pair) {
        // Pair p covers columns 2p and 2p + 1, so pair 10 starts at column 20, where the expected
        // break lies.
        const int first = 2 * pair;
        QVERIFY(book.mergeCells(1, first, 1, first + 1));
        book.write(1, first, QStringLiteral("Пара%1").arg(pair));
        for (int row = 2; row <= 10; ++row) {
            book.write(row, first, row);
            book.write(row, first + 1, pair);
        }
        QVERIFY(book.keepColumnsOnOnePage(first, first + 1));
    }
    QVERIFY(book.repeatColumnsOnEveryPage(1, 1));
    // A reversed range is refused, and so is column 0, because columns are one-based.
    QVERIFY(!book.keepColumnsOnOnePage(3, 2));
    QVERIFY(!book.repeatColumnsOnEveryPage(0, 1));
    QTemporaryDir printed;
    OfficeDocument office;
    printWithOffice(book, QStringLiteral("pairs.xlsx"), printed, office);
    if (QTest::currentTestFailed())
        return;
    // Nine pairs and half of the tenth would fit the first page.
    QCOMPARE(office.sheets.value(0).columnBreaks, QVector<int>{2 + 2 * 9});
    for (const PrintedText &text : printedTexts(office.output))
        QVERIFY2(text.size >= 7, qPrintable(QStringLiteral("%1: %2 pt").arg(text.text).arg(text.size)));
    const QStringList pages = printedPages(office.output);
    QCOMPARE(pages.size(), 2);
    for (const QString &page : pages)
        QVERIFY2(page.contains(QStringLiteral("Строка10")), qPrintable(page.left(80)));
    QVERIFY(pages[0].contains(QStringLiteral("Пара9")) && !pages[0].contains(QStringLiteral("Пара10")));
    QVERIFY(pages[1].contains(QStringLiteral("Пара10")) && pages[1].contains(QStringLiteral("Пара12")));
}

void tst_xlsxworkbook::saveReplacesAnExistingFile()
{
    // Both workbooks save under the same name, so the second save has to replace the first file.
    const QString file = path(QStringLiteral("replaced.xlsx"));
    CXlsxWorkbook first;
    first.addSheet(QStringLiteral("Старый"));
    first.write(1, 1, QStringLiteral("старое"));
    QString error;
    QVERIFY(first.saveAs(file, error));

    CXlsxWorkbook second;
    second.addSheet(QStringLiteral("Новый"));
    second.write(1, 1, QStringLiteral("новое"));
    const QJsonObject read = saveAndRead(second, file);
    QCOMPARE(read[QStringLiteral("sheets")].toArray(), QJsonArray({QStringLiteral("Новый")}));
    // no temporary file is left beside it
    QCOMPARE(QDir(m_dir.path()).entryList(QStringList(QStringLiteral("*~*")), QDir::Files | QDir::Hidden),
             QStringList());
}

void tst_xlsxworkbook::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing folder") << QStringLiteral("missing/report.xlsx") << QStringLiteral("x");
    // 32768 characters is one more than the 32767 a cell can hold, so the save fails even though
    // the folder exists.
    QTest::newRow("text longer than a cell holds") << QStringLiteral("report.xlsx") << QString(32768, QLatin1Char('x'));
}

void tst_xlsxworkbook::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, file);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString target = dir.filePath(file);
    QFile old(target);
    if (old.open(QIODevice::WriteOnly)) { // not in the missing folder
        old.write("old");
        old.close();
    }

    CXlsxWorkbook book;
    book.write(1, 1, text);
    QString error;
    // The save fails in both rows, and the error message names the file.
    QVERIFY(!book.saveAs(target, error));
    QVERIFY2(error.contains(QStringLiteral("report.xlsx")), qPrintable(error));
    // The old file, if any, is untouched and no temporary file is left.
    QCOMPARE(old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray(),
             QFileInfo(target).dir().exists() ? QByteArray("old") : QByteArray());
    // Only the old file remains in the folder, with no temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QFileInfo(target).dir().exists() ? QStringList(QStringLiteral("report.xlsx")) : QStringList());
}

void tst_xlsxworkbook::whatIsNoFileIsNotReplaced_data()
{
    // NonFileTarget supplies the kind and reason columns fetched below.
    NonFileTarget::addRows();
}

// A file is written only in place of a file: what a link leads to may be a
// device (/dev/null, for root), which must stay one.
void tst_xlsxworkbook::whatIsNoFileIsNotReplaced()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("journal.xlsx"));
    // Puts something at the path that is not a plain file, of the kind this row names, and the
    // save must refuse to replace it.
    const NonFileTarget target(file, NonFileTarget::Kind(kind));
    QVERIFY(target.made());
    const QStringList entries =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    CXlsxWorkbook book;
    book.write(1, 1, QStringLiteral("журнал"));
    QString error;
    QVERIFY(!book.saveAs(file, error));

    // The expected message has the path in native separators followed by the row's reason.
    QCOMPARE(error, QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(QDir::toNativeSeparators(file), reason));
    QVERIFY(target.unchanged());
    // The folder still holds exactly the entries it had before, so nothing was added beside the
    // target and nothing was replaced.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), entries);
}

QTEST_MAIN(tst_xlsxworkbook)
#include "tst_xlsxworkbook.moc"
