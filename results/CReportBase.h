#pragma once

#include "calc/CalcInputs.h"
#include "results/CReportLayout.h"
#include "results/CXlsxFormat.h"

#include <QString>
#include <QStringList>

#include <functional>

class IResultsHost;

// What every report writer shares: the 30 cell formats, the steps around a
// report's own rows (sheet "Отчет", the head rows, the mechanical-load sheet,
// saving) and the texts of the problems found per segment. A writer object
// serves one report: it is made, writes once and is dropped.
class CReportBase
{
public:
    explicit CReportBase(const IResultsHost &host);

    const CXlsxFormat fmt0, fmt1, fmt2, fmt3, fmt4, fmt5, fmt6, fmt7, fmt8, fmt9;
    const CXlsxFormat fmt10, fmt11, fmt12, fmt13, fmt14, fmt15, fmt16, fmt17, fmt18, fmt19;
    const CXlsxFormat fmt20, fmt21, fmt22, fmt23, fmt24, fmt25, fmt26, fmt27, fmt28, fmt29;

protected:
    using Fill = std::function<void(CReportLayout &)>;

    // Adds the sheet "Отчет", lets fill write the report's rows, adds the
    // mechanical-load sheet of the segments when the settings page asks for
    // it (and loadSheet allows), opens the workbook on "Отчет" and saves it
    // under path. False, with the path and the reason in error, when no file was written.
    bool writeWorkbook(const QString &path, int count, const SegmentCalcData *segments, const Fill &fill,
                       QString &error, bool loadSheet = true) const;

    // Row 1: the title merged from firstColumn to titleLastColumn; row 2: the
    // line, "ВЛ 110 кВ Северная", merged to lineLastColumn.
    void writeHead(CReportLayout &sheet, const QString &title, int firstColumn, int titleLastColumn,
                   int lineLastColumn) const;
    QString segmentName(int i) const { return m_segmentNames.value(i); }
    // "Наименование участка: " and the name of segment i.
    QString segmentCaption(int i) const;
    // Wires per phase and wire type, as "2x АС-240/32".
    static QString wireText(const SegmentCalcData &segment);
    // CONFIG maxTime in the shortest notation of six significant digits.
    QString maxTimeText() const;
    double maxTime() const { return m_maxTime; }
    // Writes the problem lines in column from row down, those of a segment
    // on one page.
    static void writeProblemLines(CReportLayout &sheet, int row, int column, const QVector<QStringList> &bySegment);

    // Melting-time cell and problem lines of segment i of an AC or protection-wire run.
    struct MeltingVerdict
    {
        QString timeText; // "Более …" or "Плавки нет"; empty when the time itself is shown
        QStringList problems;
    };
    MeltingVerdict judgeMelting(int i, double meltingTime, double current, double admissibleCurrent,
                                double icedLength, bool interrupted) const;
    // The same, interrupted when the user stopped unit i + 1 of the last run.
    MeltingVerdict judgeMelting(int i, double meltingTime, double current, double admissibleCurrent,
                                double icedLength) const;

    const IResultsHost &m_host;

private:
    const QStringList m_segmentNames;
    const double m_maxTime;
};
