// Turning the in-memory workbook into an .xlsx file through libxlsxwriter.
#include "results/CXlsxWorkbook.h"

#include "data/RegularFile.h"
#include "data/WholeFileWrite.h"
#include "results/SheetPrintPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <vector>
#include <xlsxwriter.h>

namespace {

// A byte array holds less than 2 GB, and the package is copied on its way to the disk.
const qint64 kLargestPackage = qint64(1024) * 1024 * 1024;

// Maps our horizontal alignment to libxlsxwriter's; General maps to none, which leaves Excel's
// default.
uint8_t alignOf(CXlsxFormat::HAlign align)
{
    switch (align) {
    case CXlsxFormat::HAlign::Left: return LXW_ALIGN_LEFT;
    case CXlsxFormat::HAlign::Center: return LXW_ALIGN_CENTER;
    case CXlsxFormat::HAlign::Right: return LXW_ALIGN_RIGHT;
    case CXlsxFormat::HAlign::General: break;
    }
    return LXW_ALIGN_NONE;
}

// Bottom is Excel's default vertical alignment, so it maps to none.
uint8_t alignOf(CXlsxFormat::VAlign align)
{
    switch (align) {
    case CXlsxFormat::VAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case CXlsxFormat::VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case CXlsxFormat::VAlign::Bottom: break;
    }
    return LXW_ALIGN_NONE;
}

// None maps to LXW_BORDER_NONE, so every side can be set without a check.
uint8_t borderOf(CXlsxFormat::Border border)
{
    switch (border) {
    case CXlsxFormat::Border::Thin: return LXW_BORDER_THIN;
    case CXlsxFormat::Border::Medium: return LXW_BORDER_MEDIUM;
    case CXlsxFormat::Border::Thick: return LXW_BORDER_THICK;
    case CXlsxFormat::Border::None: break;
    }
    return LXW_BORDER_NONE;
}

// One lxw_format per distinct format of ours; the workbook owns them.
class FormatTable
{
public:
    // Borrows the workbook for the formats it creates; libxlsxwriter frees them with the workbook.
    explicit FormatTable(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_format *lookUp(const CXlsxFormat &format)
    {
        // Default formats get no lxw_format, and the null pointer makes libxlsxwriter use its own
        // default.
        if (format.isDefault())
            return nullptr;
        // A linear search over equal formats, so each distinct format is created once per package
        // however many cells share it.
        for (const auto &known : qAsConst(m_known))
            if (known.first == format)
                return known.second;
        lxw_format *made = workbook_add_format(m_workbook);
        if (format.fontBold())
            format_set_bold(made);
        if (format.fontSize() > 0)
            format_set_font_size(made, format.fontSize());
        if (format.horizontalAlignment() != CXlsxFormat::HAlign::General)
            format_set_align(made, alignOf(format.horizontalAlignment()));
        // format_set_align takes the horizontal and the vertical value in separate calls, and each
        // call sets only its own part.
        if (format.verticalAlignment() != CXlsxFormat::VAlign::Bottom)
            format_set_align(made, alignOf(format.verticalAlignment()));
        if (format.textWrap())
            format_set_text_wrap(made);
        // Borders are set on every side; None yields no border.
        format_set_left(made, borderOf(format.leftBorderStyle()));
        format_set_right(made, borderOf(format.rightBorderStyle()));
        format_set_top(made, borderOf(format.topBorderStyle()));
        format_set_bottom(made, borderOf(format.bottomBorderStyle()));
        if (format.fillColor().isValid()) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            // QRgb keeps alpha in its top byte; the mask leaves the 0xRRGGBB that libxlsxwriter
            // expects.
            format_set_bg_color(made, format.fillColor().rgb() & 0xFFFFFF);
        }
        if (!format.numberFormat().isEmpty())
            format_set_num_format(made, format.numberFormat().toUtf8().constData());
        // Stored only after it is fully set up, so later lookups reuse the finished format.
        m_known.append(qMakePair(format, made));
        return made;
    }

private:
    lxw_workbook *m_workbook;
    QVector<QPair<CXlsxFormat, lxw_format *>> m_known;
};

lxw_error writeCell(lxw_worksheet *ws, int row, int column, const QVariant &value, lxw_format *format)
{
    // Our rows and columns count from 1 and libxlsxwriter's from 0, so A1 becomes row 0, column 0.
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    switch (value.userType()) {
    case QMetaType::UnknownType:
        // An invalid QVariant writes a blank only when a format must be shown; otherwise the cell
        // is left out of the file.
        return format ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
    case QMetaType::Bool:
        return worksheet_write_boolean(ws, r, c, value.toBool(), format);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        // Excel has no NaN or infinity; such a value is kept visible as its text.
        if (!std::isfinite(value.toDouble()))
            return worksheet_write_string(ws, r, c, QByteArray::number(value.toDouble()).constData(), format);
        // Every numeric type is written as a double, the only number type cells have.
        return worksheet_write_number(ws, r, c, value.toDouble(), format);
    default:
        // Other null values become blanks, but a null QString still goes through as an empty text.
        if (value.isNull() && value.userType() != QMetaType::QString)
            return format ? worksheet_write_blank(ws, r, c, format) : LXW_NO_ERROR;
        // Every other type is written through its QVariant string form, so texts are never taken
        // as formulas.
        return worksheet_write_string(ws, r, c, value.toString().toUtf8().constData(), format);
    }
}

// Zero-ended list of the 0-based indexes that begin a page, as libxlsxwriter takes them.
template <typename Index>
std::vector<Index> pageBreaks(const QVector<int> &firstOfPage)
{
    // Example: first columns {3, 7} give {2, 6, 0}. The trailing 0 ends the list, so a break
    // before index 0 cannot be expressed, which is why printColumnBlocks refuses column 1.
    std::vector<Index> breaks;
    for (int first : firstOfPage)
        breaks.push_back(Index(first - 1));
    breaks.push_back(0);
    return breaks;
}

lxw_error setPrintLayout(lxw_worksheet *ws, const CXlsxWorkbook::Sheet &sheet)
{
    // The paper orientation, scale and page breaks all come from planSheetPrint.
    const SheetPrintPlan plan = planSheetPrint(sheet);
    // 9 is the paper-size code that the name a4 gives it.
    const uint8_t a4 = 9;
    worksheet_set_paper(ws, a4);
    worksheet_set_margins(ws, kPageMarginInches, kPageMarginInches, kPageMarginInches, kPageMarginInches);
    if (plan.landscape)
        worksheet_set_landscape(ws);
    // A zero scale means fit the sheet to one page wide and as many pages tall as needed.
    if (plan.scale == 0)
        worksheet_fit_to_pages(ws, 1, 0);
    else
        worksheet_set_print_scale(ws, uint16_t(plan.scale));
    lxw_error failure = LXW_NO_ERROR;
    if (!plan.columnBreaks.isEmpty())
        failure = worksheet_set_v_pagebreaks(ws, pageBreaks<lxw_col_t>(plan.columnBreaks).data());
    if (failure == LXW_NO_ERROR && !plan.rowBreaks.isEmpty())
        failure = worksheet_set_h_pagebreaks(ws, pageBreaks<lxw_row_t>(plan.rowBreaks).data());
    // Each later step runs only while no error has been met, so the first failure is the one
    // returned.
    if (failure == LXW_NO_ERROR && sheet.repeatedFirstRow > 0)
        failure = worksheet_repeat_rows(ws, lxw_row_t(sheet.repeatedFirstRow - 1), lxw_row_t(sheet.repeatedLastRow - 1));
    if (failure == LXW_NO_ERROR && sheet.repeatedFirstColumn > 0)
        failure = worksheet_repeat_columns(ws, lxw_col_t(sheet.repeatedFirstColumn - 1),
                                           lxw_col_t(sheet.repeatedLastColumn - 1));
    return failure;
}

// Fills one worksheet; returns the first error met.
lxw_error writeSheet(lxw_worksheet *ws, const CXlsxWorkbook::Sheet &sheet, FormatTable &formats)
{
    lxw_error failure = LXW_NO_ERROR;
    // Records only the first error while letting the later steps still run.
    auto keep = [&failure](lxw_error e) {
        if (failure == LXW_NO_ERROR)
            failure = e;
    };
    for (auto it = sheet.columnWidths.cbegin(); it != sheet.columnWidths.cend(); ++it)
        keep(worksheet_set_column(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr));
    // Rows that are hidden or given a height each need a worksheet_set_row_opt call, so both sets
    // are joined and each row is set once.
    QSet<int> sizedRows = sheet.hiddenRows;
    for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
        sizedRows.insert(it.key());
    for (int row : qAsConst(sizedRows)) {
        lxw_row_col_options options = {};
        options.hidden = sheet.hiddenRows.contains(row);
        // A hidden row without its own height gets the default row height.
        keep(worksheet_set_row_opt(ws, lxw_row_t(row - 1), sheet.rowHeights.value(row, LXW_DEF_ROW_HEIGHT), nullptr,
                                   &options));
    }
    // Merges first: they lay blank cells in their format, which written cells then replace.
    for (const auto &merge : sheet.merges) {
        const auto &r = merge.range;
        // The merged cells are laid down with an empty text in the merge's format.
        keep(worksheet_merge_range(ws, lxw_row_t(r.firstRow - 1), lxw_col_t(r.firstColumn - 1),
                                   lxw_row_t(r.lastRow - 1), lxw_col_t(r.lastColumn - 1), "",
                                   formats.lookUp(merge.format)));
    }
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it)
        keep(writeCell(ws, it.key().first, it.key().second, it->value, formats.lookUp(it->format)));
    for (const auto &picture : sheet.pictures)
        keep(worksheet_insert_image_buffer(ws, lxw_row_t(picture.row - 1), lxw_col_t(picture.column - 1),
                                           reinterpret_cast<const unsigned char *>(picture.png.constData()),
                                           size_t(picture.png.size())));
    // The print layout is set last; its failure is kept only if nothing failed earlier.
    keep(setPrintLayout(ws, sheet));
    return failure;
}

// Why libxlsxwriter failed: the system's reason where it is a file error.
QString failureText(lxw_error failure, int systemError)
{
    switch (failure) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("недостаточно памяти");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // Without a system error number, these file errors fall through to libxlsxwriter's own
        // text.
        if (systemError != 0)
            return QStringLiteral("временный файл книги не записан: ") + fileWriteErrorText(systemError);
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return QStringLiteral("текст длиннее 32767 знаков");
    default: break;
    }
    // libxlsxwriter's message is kept in brackets for the errors not named above.
    return QStringLiteral("книга не записана (%1)").arg(QString::fromUtf8(lxw_strerror(failure)));
}

} // namespace

bool CXlsxWorkbook::writePackage(QByteArray &package, QString &reason) const
{
    // The folder and everything in it are removed when writePackage returns, on success or
    // failure.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        reason = QStringLiteral("временная папка не создана: ") + fileWriteErrorText(errno);
        return false;
    }
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString fileName = folder.filePath(QStringLiteral("book.xlsx"));
    lxw_workbook_options options = {};
    // libxlsxwriter puts its own temporary files here as well; folderName must outlive the
    // workbook, and it does.
    options.tmpdir = const_cast<char *>(folderName.constData());
    // Cleared so that a later errno reflects only this library's calls.
    errno = 0;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!workbook) {
        // workbook_new_opt gives no error code, so a null workbook is reported as lack of memory.
        reason = failureText(LXW_ERROR_MEMORY_MALLOC_FAILED, 0);
        return false;
    }

    FormatTable formats(workbook);
    lxw_error failure = LXW_NO_ERROR;
    // A copy, so an empty workbook can be saved with "Лист1" as its only, active sheet without
    // changing this object.
    QVector<Sheet> sheets = m_sheets;
    int current = m_current;
    if (sheets.isEmpty()) {
        sheets.append(Sheet());
        sheets[0].name = QStringLiteral("Лист1");
        current = 0;
    }
    for (int i = 0; i < sheets.size() && failure == LXW_NO_ERROR; ++i) {
        lxw_worksheet *ws = workbook_add_worksheet(workbook, sheets[i].name.toUtf8().constData());
        if (!ws) {
            // A null worksheet has no error code; it is reported as a parameter failure, such as a
            // name the library rejects.
            failure = LXW_ERROR_PARAMETER_VALIDATION;
            break;
        }
        failure = writeSheet(ws, sheets[i], formats);
        // Only the current sheet is activated, so the file opens on it.
        if (i == current)
            worksheet_activate(ws);
    }
    errno = 0;
    // Closed even after a failure, since closing frees the workbook; errno is read straight away
    // to keep the system reason for a file error.
    const lxw_error closed = workbook_close(workbook);
    const int systemError = errno;
    // An earlier sheet error takes precedence over the close result.
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        reason = failureText(failure, systemError);
        return false;
    }
    FileFailure notRead;
    // The finished file is read back whole, refused above kLargestPackage, and the temporary
    // folder then disappears with it.
    if (!readRegularFile(fileName, kLargestPackage, package, notRead)) {
        reason = QStringLiteral("временный файл книги не прочитан");
        return false;
    }
    return true;
}

bool CXlsxWorkbook::checkTarget(const QString &path, QString &reason)
{
    const QFileInfo target(path);
    // A path that ends in a separator has no file name.
    if (target.fileName().isEmpty())
        reason = QStringLiteral("не указано имя файла");
    else if (!target.dir().exists())
        reason = QStringLiteral("папка не существует");
    else
        return true;
    return false;
}

QString CXlsxWorkbook::saveFailure(const QString &path, const QString &reason)
{
    // The path is shown with the platform's separators, such as backslashes on Windows.
    return QStringLiteral("Не удалось сохранить файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

bool CXlsxWorkbook::saveAs(const QString &path, QString &error) const
{
    QString reason;
    QByteArray package;
    // Each step runs only if the earlier one succeeded and fills reason when it fails, so error
    // names the first failing step; writeFileWhole replaces the target only when complete.
    const bool saved = checkTarget(path, reason) && writePackage(package, reason) && writeFileWhole(path, package, reason);
    // error is emptied on success, so callers can test it as well as the result.
    error = saved ? QString() : saveFailure(path, reason);
    return saved;
}
