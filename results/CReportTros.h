#pragma once

#include "calc/EngineResults.h"
#include "results/CReportBase.h"

// The report of a melting run on lightning-protection wires: the line and
// scheme, the supply values, per segment its weather and ice and the results
// of the run, then the problems found per segment.
class CReportTros : public CReportBase
{
public:
    // Only the first melting set-up is read; params must hold it even without segments.
    CReportTros(const IResultsHost &host, int count, const SegmentCalcData *segments, const MeltingParams *params,
                const AcResults &results);

    bool write(const QString &path, QString &error) const;

private:
    void fill(CReportLayout &sheet) const;
    void writeSupply(CReportLayout &sheet) const;
    void writeSegment(CReportLayout &sheet, int i, int r, QStringList &problems) const;

    const int m_count;
    const SegmentCalcData *const m_segments;
    const MeltingParams *const m_params;
    const AcResults &m_results;
};
