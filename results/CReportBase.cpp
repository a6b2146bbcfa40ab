/*
 * Holds what every report writer shares. The constructor builds the thirty cell formats through
 * makeFormat and copies the segment names and the configured maximum melting time from the host.
 * writeWorkbook runs a report: it makes the workbook with sheet "Отчет", calls the writer's fill,
 * adds the mechanical-load sheet when wanted, and then saves, stopping first if the layout
 * reported an error. judgeMelting turns one segment's current, iced length and time into the text
 * for the time cell and into problem lines, which writeProblemLines later prints one segment per
 * page.
 */
#include "results/CReportBase.h"

#include "results/CReportMechanical.h"
#include "results/IResultsHost.h"
#include "results/ReportWorkbookSave.h"

#include <QDir>

#include <cmath>

namespace {

using Align = CXlsxFormat::HAlign;
using Border = CXlsxFormat::Border;

// Bit flags combined with |; Middle | Wrap is 6.
enum Look : unsigned { Plain = 0, Bold = 1, Wrap = 2, Middle = 4 };

struct Sides
{
    Border left, right, top, bottom;
};
constexpr Sides kNoSides{Border::None, Border::None, Border::None, Border::None};
constexpr Sides kThinSides{Border::Thin, Border::Thin, Border::Thin, Border::Thin};

// Only requested properties are set: General alignment, None sides, an empty number format and an
// invalid (default) QColor all leave the format's defaults.
CXlsxFormat makeFormat(Align align, unsigned look, Sides sides = kNoSides, const QString &number = QString(),
                       const QColor &fill = QColor())
{
    CXlsxFormat f;
    if (align != Align::General)
        f.setHorizontalAlignment(align);
    if (look & Middle)
        f.setVerticalAlignment(CXlsxFormat::VAlign::Center);
    if (look & Wrap)
        f.setTextWrap(true);
    if (look & Bold)
        f.setFontBold(true);
    if (sides.left != Border::None)
        f.setLeftBorderStyle(sides.left);
    if (sides.right != Border::None)
        f.setRightBorderStyle(sides.right);
    if (sides.top != Border::None)
        f.setTopBorderStyle(sides.top);
    if (sides.bottom != Border::None)
        f.setBottomBorderStyle(sides.bottom);
    if (!number.isEmpty())
        f.setNumberFormat(number);
    if (fill.isValid())
        f.setFillColor(fill);
    return f;
}

const QString kTwoDecimals = QStringLiteral("#0.00");
const QString kOneDecimal = QStringLiteral("#0.0");
// Short names so that the border tuples below read as left, right, top, bottom, matching Sides.
constexpr Border N = Border::None;
constexpr Border T = Border::Thin;
constexpr Border M = Border::Medium;

} // namespace

CReportBase::CReportBase(const IResultsHost &host)
    : fmt0(makeFormat(Align::Center, Bold))
    , fmt1(makeFormat(Align::Center, Middle | Wrap, kThinSides))
    , fmt2(makeFormat(Align::Center, Middle, kThinSides, kTwoDecimals, QColor(217, 217, 217)))
    , fmt3(makeFormat(Align::General, Plain, kNoSides, QString(), QColor(255, 0, 0)))
    , fmt4(makeFormat(Align::General, Plain, kNoSides, QString(), QColor(0, 255, 0)))
    , fmt5(makeFormat(Align::General, Bold))
    , fmt6(makeFormat(Align::Right, Plain))
    , fmt7(makeFormat(Align::Right, Plain, kNoSides, kOneDecimal))
    , fmt8(makeFormat(Align::Right, Middle | Wrap))
    , fmt9(makeFormat(Align::Center, Middle | Wrap, {N, T, M, T}))
    , fmt10(makeFormat(Align::Center, Plain, {T, T, M, T}))
    , fmt11(makeFormat(Align::Center, Wrap, {M, T, M, T}))
    , fmt12(makeFormat(Align::Center, Wrap, {M, T, T, T}))
    , fmt13(makeFormat(Align::Center, Middle | Wrap, {N, M, M, T}))
    , fmt14(makeFormat(Align::Right, Plain, kThinSides))
    , fmt15(makeFormat(Align::Center, Middle | Wrap, {N, T, N, M}))
    , fmt16(makeFormat(Align::Center, Middle | Wrap, {M, T, N, M}))
    , fmt17(makeFormat(Align::Left, Plain, kThinSides))
    , fmt18(makeFormat(Align::Center, Plain, kThinSides, kTwoDecimals))
    , fmt19(makeFormat(Align::Center, Plain, kThinSides, kTwoDecimals))
    , fmt20(makeFormat(Align::Center, Plain, kThinSides, kOneDecimal))
    , fmt21(makeFormat(Align::Center, Middle | Wrap, {N, M, N, M}))
    , fmt22(makeFormat(Align::General, Plain, {N, T, T, T}, kTwoDecimals))
    , fmt23(makeFormat(Align::General, Plain, {M, T, T, T}, kOneDecimal))
    , fmt24(makeFormat(Align::General, Plain, {M, M, T, T}, kTwoDecimals))
    , fmt25(makeFormat(Align::General, Plain, {T, M, T, T}, kTwoDecimals))
    , fmt26(makeFormat(Align::General, Plain, {N, T, T, M}, kTwoDecimals))
    , fmt27(makeFormat(Align::General, Plain, {N, M, T, M}, kTwoDecimals))
    , fmt28(makeFormat(Align::General, Plain, kNoSides, kTwoDecimals))
    , fmt29(makeFormat(Align::General, Plain, kNoSides, kOneDecimal))
    , m_host(host)
    , m_segmentNames(host.segmentNames())
    , m_maxTime(host.runSettings().maxTime)
{
}

bool CReportBase::writeWorkbook(const QString &path, int count, const SegmentCalcData *segments, const Fill &fill,
                                QString &error, bool loadSheet) const
{
    CXlsxWorkbook book;
    CReportLayout sheet(book);
    sheet.addSheet(QStringLiteral("Отчет"));
    fill(sheet);
    // The load sheet is added only when the caller allows it and the host asks for it.
    if (loadSheet && m_host.loadSheetWanted())
        CReportMechanical(m_host).addSheet(sheet, count, segments);
    // Selected again after the load sheet, so that the workbook opens on "Отчет".
    sheet.selectSheet(QStringLiteral("Отчет"));
    // An error collected while laying out the rows prevents the save; the message gives the path
    // with native separators.
    if (!sheet.ok()) {
        error = QStringLiteral("Не удалось сохранить файл \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), sheet.error());
        return false;
    }
    return saveReportWorkbook(book, path, error);
}

void CReportBase::writeHead(CReportLayout &sheet, const QString &title, int firstColumn, int titleLastColumn,
                            int lineLastColumn) const
{
    sheet.merge(1, firstColumn, 1, titleLastColumn);
    sheet.text(1, firstColumn, title, fmt0);
    sheet.merge(2, firstColumn, 2, lineLastColumn);
    sheet.text(2, firstColumn,
               QStringLiteral("ВЛ ") + m_host.lineVoltage() + QStringLiteral(" кВ ") + m_host.lineText(), fmt0);
    // A report longer than a page names its line on every page.
    sheet.repeatRowsOnEveryPage(1, 2);
}

QString CReportBase::segmentCaption(int i) const
{
    return QStringLiteral("Наименование участка: ") + segmentName(i);
}

void CReportBase::writeProblemLines(CReportLayout &sheet, int row, int column,
                                    const QVector<QStringList> &bySegment)
{
    // Each segment's lines follow the previous segment's lines directly; an empty list writes
    // nothing and keeps no rows together.
    for (const QStringList &segment : bySegment) {
        if (!segment.isEmpty())
            sheet.keepRowsOnOnePage(row, row + segment.size() - 1);
        for (const QString &line : segment)
            sheet.text(row++, column, line);
    }
}

QString CReportBase::wireText(const SegmentCalcData &segment)
{
    return QString::number(segment.p_count) + QStringLiteral("x ") + segment.typeName;
}

QString CReportBase::maxTimeText() const
{
    // 'g' with six digits gives 60 as "60", 90.5 as "90.5" and 1234567 as "1.23457e+06".
    return QString::number(m_maxTime, 'g', 6);
}

CReportBase::MeltingVerdict CReportBase::judgeMelting(int i, double meltingTime, double current,
                                                      double admissibleCurrent, double icedLength) const
{
    // Unit marks count from 1, so segment i asks for unit i + 1.
    return judgeMelting(i, meltingTime, current, admissibleCurrent, icedLength, m_host.isUnitMarked(i + 1));
}

CReportBase::MeltingVerdict CReportBase::judgeMelting(int i, double meltingTime, double current,
                                                      double admissibleCurrent, double icedLength,
                                                      bool interrupted) const
{
    MeltingVerdict verdict;
    const QString heading = QStringLiteral("Участок ") + segmentName(i) + QStringLiteral(" содержит следующие ошибки:");
    bool headed = false;
    // Only a strictly greater current is a fault; a current equal to the admissible one passes.
    if (admissibleCurrent < current) {
        verdict.problems << heading
                         << QStringLiteral("- Ток плавки гололёда больше максимально допустимого тока провода.");
        headed = true;
    }
    if (interrupted) {
        verdict.problems << heading << QStringLiteral("- Расчет прерван пользователем");
        headed = true;
    }
    // A segment without ice has nothing to melt: its time 0 is no fault.
    if (icedLength <= 0) {
        verdict.timeText = QStringLiteral("Плавки нет");
    } else if (!std::isfinite(meltingTime)) {
        verdict.timeText = QStringLiteral("-"); // the run computed no time
    } else if (meltingTime > m_maxTime || meltingTime == 0) {
        verdict.timeText = QStringLiteral("Более ") + maxTimeText();
        if (!headed)
            verdict.problems << heading;
        verdict.problems << QStringLiteral("- Время плавки выходит за допустимый диапазон (более ") + maxTimeText()
                                + QStringLiteral(" минут).");
    }
    // timeText stays empty for a finite time in (0, maxTime], which callers then write as a
    // number.
    return verdict;
}
