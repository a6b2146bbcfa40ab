#pragma once

#include "results/CReportBySegment.h"

#include <functional>

// The report of an AC melting run: the line and scheme, the supply values,
// per segment its weather and ice and the results of the run, then the
// problems found per segment.
class CReportAC final : public CReportBySegment
{
public:
    CReportAC(const IResultsHost &host, int count, const SegmentCalcData *segments, const MeltingParams *params,
              const AcResults &results);

    // The two header rows at row h, one four-row block per segment below them
    // and then the problems found, in the seven columns from firstColumn on.
    // interrupted(i) tells whether the user stopped segment i. A framed block
    // sets its first column off with a medium left edge.
    void writeResults(CReportLayout &sheet, int h, int firstColumn, const std::function<bool(int)> &interrupted,
                      bool framed = false) const;

private:
    void fill(CReportLayout &sheet) const override;
    void writeSupply(CReportLayout &sheet, int scheme) const;
    void writeSegment(CReportLayout &sheet, int i, int r, int c0, bool interrupted, bool framed,
                      QStringList &problems) const;
};
