#pragma once

#include "calc/DcResult.h"
#include "calc/EngineResults.h"
#include "results/CReportBase.h"

#include <QString>
#include <QVector>

// The report of an automatic scheme choice: a summary sheet "Отчет" with the
// melting time of every scheme under normal and worst cooling, through the
// uncontrolled and the controlled rectifier unit, the failing ones red and the
// shortest green; then one sheet per scheme, named by its key, with its four
// results side by side in the layout of the DC report.
class CReportAuto : public CReportBase
{
public:
    // What the automatic choice leaves: per scheme i its segments as run
    // (normal cooling, then worst), its key and description at 2i and 2i + 1,
    // and for result j = 0..3 the entries 4i + j of the other lists.
    struct Results
    {
        int count = 0;
        const MeltingParams *params = nullptr; // the last run's; only the first is read
        QVector<QVector<SegmentCalcData>> segmentRows;
        QVector<CycleState> runStates;
        QVector<CycleTotals> runTotals;
        QVector<QVector<int>> runStops; // per result: the segments (from 1) the user stopped in it
        QVector<QString> schemeNames;
        QVector<QString> messages;
        QVector<DcResult> units1;
        QVector<DcResult> units2;
    };

    CReportAuto(const IResultsHost &host, const Results &results);

    bool write(const QString &path, QString &error) const;

private:
    void fill(CReportLayout &sheet) const;
    // Writes result j of scheme i on the summary with its faults (over the required time,
    // current above the admissible one); the time when it counts for the shortest, else -1.
    double writeSummaryRow(CReportLayout &sheet, int i, int j) const;
    void writeRunBlock(CReportLayout &sheet, int i, int j) const;
    // The first column of the block of result j on a scheme's sheet.
    int blockColumn(int j) const;
    // The first of the segment records the scheme ran with under the cooling of result j.
    const SegmentCalcData *segmentsOf(int i, int j) const;

    const Results m_results;
    const int m_count;
    const int m_schemes;
};
