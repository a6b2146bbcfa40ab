#pragma once

#include "calc/EngineResults.h"
#include "results/CReportBase.h"

// What the reports of a by-segment run (AC melting of the phase wires and
// melting of protection wires) share: the run's records and the workbook
// around the report's own rows.
class CReportBySegment : public CReportBase
{
public:
    bool write(const QString &path, QString &error) const;

protected:
    // Only the first melting set-up is read; params must hold it even without segments.
    CReportBySegment(const IResultsHost &host, int count, const SegmentCalcData *segments,
                     const MeltingParams *params, const AcResults &results);
    ~CReportBySegment() = default;

    // The rows of the sheet "Отчет".
    virtual void fill(CReportLayout &sheet) const = 0;

    const int m_count;
    const SegmentCalcData *const m_segments;
    const MeltingParams *const m_params;
    const AcResults &m_results;
};
