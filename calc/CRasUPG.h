#pragma once

#include "calc/CalcInputs.h"
#include "calc/DcResult.h"
#include "calc/DcSupplyEnd.h"
#include "calc/EngineResults.h"
#include "data/ReferenceRecords.h"

#include <QString>

// Rectifier regime of a DC melting scheme: the DC voltage the loop needs at
// the melting current, and for each substation end the AC, bus and DC
// voltages and the powers its rectifier units draw.
class CRasUPG
{
public:
    // The transformer of an end with id above 0 supplies it; otherwise the end
    // is fed directly at its melting voltage. out1, out2 are written only on
    // success, err only on failure (an outer step puts its prefix in front of
    // the inner message).
    bool calc(int count, const SegmentCalcData *segments, const MeltingParams *params, const CycleTotals &totals,
              double current, const TransformatorRec &tr1, const TransformatorRec &tr2, DcResult &out1,
              DcResult &out2, QString &err) const;

    // Loop resistance in ohm with the wire temperatures of the first cycle;
    // 0 for a scheme that is not DC through rectifier units.
    double lineResistance(int count, const SegmentCalcData *segments, const MeltingParams *params,
                          const CycleTotals &totals) const;

private:
    // One unit at substation 1 (codes 9, 13, 15, 19, 21).
    bool calcOneUnitTpg(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const;
    bool calcOneUnitDirect(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const;
    // Two units in series at substation 1 (codes 10, 16).
    bool calcTwoUnitsTpg(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const;
    bool calcTwoUnitsDirect(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const;
    // One unit at each substation (codes 11, 14, 17, 20).
    bool calcTwoEndsTpgTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                           DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsTpgDirect(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                              DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsDirectTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                              DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsDirectDirect(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                 DcResult &out1, DcResult &out2, QString &err) const;
    // Two units at each substation (codes 12, 18).
    bool calcTwoEndsPairsTpgTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsPairsTpgDirect(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                   DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsPairsDirectTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                   DcResult &out1, DcResult &out2, QString &err) const;
    bool calcTwoEndsPairsDirectDirect(const DcEndInput &end1, const DcEndInput &end2, double current,
                                      double uLine, DcResult &out1, DcResult &out2, QString &err) const;
};
