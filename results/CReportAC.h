#pragma once

#include "results/CReportBySegment.h"

// The report of an AC melting run: the line and scheme, the supply values,
// per segment its weather and ice and the results of the run, then the
// problems found per segment.
class CReportAC final : public CReportBySegment
{
public:
    CReportAC(const IResultsHost &host, int count, const SegmentCalcData *segments, const MeltingParams *params,
              const AcResults &results);

private:
    void fill(CReportLayout &sheet) const override;
    void writeSupply(CReportLayout &sheet, int scheme) const;
    void writeSegment(CReportLayout &sheet, int i, int r, QStringList &problems) const;
};
