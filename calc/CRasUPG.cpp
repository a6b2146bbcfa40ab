/*
 * Computes the supply-end results of a rectifier melting run from the loop current. calc turns the
 * phase temperatures held in totals into a loop resistance and line voltage. It then picks a
 * solver by scheme code and by whether each end has a transformer record (id > 0). Every calc*
 * method reduces to solveOneEnd or solveTwoEnds, which set up one DcSupplyEnd per end with its
 * share of the voltage and run kPasses rounds of rectify and supplyPass through runPasses. A
 * refusal returns false, with err holding the inner text behind a prefix naming the solver family
 * and end.
 */
#include "calc/CRasUPG.h"

#include "calc/CRasPG.h"

namespace {
// The solvers run a fixed number of passes without a convergence test.
constexpr int kPasses = 15;

// Prefixes put in front of an inner refusal, per solver family.
const QString kOneEndTpgPrefix = QStringLiteral("Error CalcTpgParam : ");
const QString kTwoUnitsTpgPrefix = QStringLiteral("Error CalcTpgParam");
const QString kTwoEndsTpgPrefix[2] = {QStringLiteral("Error Error CalcTpgParam(Tr1)"),
                                      QStringLiteral("Error Error CalcTpgParam(Tr2)")};
const QString kPairsTpgPrefix[2] = {QStringLiteral("Error CalcTpgParam(Tr1)"),
                                    QStringLiteral("Error CalcTpgParam(Tr2)")};
// Put before a rectifier refusal in two-end runs, indexed by the end that refused.
const QString kUnitPrefix[2] = {QStringLiteral("Q1 :"), QStringLiteral("Q2 :")};

bool isTwoEnded(int code)
{
    // cF_F22 and cF_2F22 are also in this set; calc tests hasPairs first so that they reach the
    // pairs solvers.
    return code == CRasPG::cF_F11 || code == CRasPG::cF_F22 || code == CRasPG::cF_FZ11 || code == CRasPG::cF_2F11
        || code == CRasPG::cF_2F22 || code == CRasPG::cF_2FZ11;
}

bool hasPairs(int code)
{
    return code == CRasPG::cF_F22 || code == CRasPG::cF_2F22;
}

bool hasTwoUnitsAtEnd1(int code)
{
    return code == CRasPG::cF_F20 || code == CRasPG::cF_2F20;
}

// Rectifiers of every end, then the supplies of every end, pass by pass; the
// first refusal ends the run.
bool runPasses(DcSupplyEnd *ends, int endCount, bool prefixUnits, QString &err)
{
    // Within each pass every end's rectify runs before any end's supplyPass.
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int e = 0; e < endCount; ++e) {
            // A refusal stops at once; later ends are not rectified in that pass, and err holds
            // the refusing end's text.
            if (!ends[e].rectify(err)) {
                if (prefixUnits)
                    err.prepend(kUnitPrefix[e]);
                return false;
            }
        }
        for (int e = 0; e < endCount; ++e)
            ends[e].supplyPass();
    }
    return true;
}

bool solveOneEnd(const DcEndInput &end1, bool viaTransformer, int units, double current, double uLine,
                 DcResult &out1, QString &err)
{
    DcSupplyEnd end;
    QString text;
    // Each unit gets uLine / units; with two units at end 1, a line voltage of 10 gives 5 per
    // unit.
    if (!end.setUp(end1, viaTransformer, units, current, uLine / units, text)) {
        // The family prefix goes only in front of setUp's text; rectifier refusals from runPasses
        // are passed on unprefixed.
        err = (units == 1 ? kOneEndTpgPrefix : kTwoUnitsTpgPrefix) + text;
        return false;
    }
    if (!runPasses(&end, 1, false, text)) {
        err = text;
        return false;
    }
    // Both arguments are units here, while the two-end solver passes 1 as the second.
    out1 = end.result(units, units);
    return true;
}

bool solveTwoEnds(const DcEndInput &end1, const DcEndInput &end2, bool tpg1, bool tpg2, int unitsPerEnd,
                  double current, double uLine, DcResult &out1, DcResult &out2, QString &err)
{
    const DcEndInput inputs[2] = {end1, end2};
    const bool viaTransformer[2] = {tpg1, tpg2};
    // One unit per end uses the two-ends prefixes, two per end the pairs prefixes.
    const QString *tpgPrefix = unitsPerEnd == 1 ? kTwoEndsTpgPrefix : kPairsTpgPrefix;
    const double uSum = end1.uLin + end2.uLin;
    DcSupplyEnd ends[2];
    QString text;
    for (int e = 0; e < 2; ++e) {
        // The ends share the loop voltage in proportion to their melting voltages.
        const double uEnd = uLine * inputs[e].uLin / uSum;
        // Example: uLine 10 with end voltages 6 and 4 gives ends of 6 and 4; with pairs each unit
        // then gets 3 and 2.
        if (!ends[e].setUp(inputs[e], viaTransformer[e], unitsPerEnd, current, uEnd / unitsPerEnd, text)) {
            err = tpgPrefix[e] + text;
            return false;
        }
    }
    // Rectifier refusals carry the refusing end's unit prefix, Q1 or Q2.
    if (!runPasses(ends, 2, true, text)) {
        err = text;
        return false;
    }
    out1 = ends[0].result(unitsPerEnd, 1);
    out2 = ends[1].result(unitsPerEnd, 1);
    return true;
}
} // namespace

bool CRasUPG::calc(int count, const SegmentCalcData *segments, const MeltingParams *params,
                   const CycleTotals &totals, double current, const TransformatorRec &tr1,
                   const TransformatorRec &tr2, DcResult &out1, DcResult &out2, QString &err) const
{
    // Only record 0 supplies the end parameters: end 1 the index-1 fields, end 2 the index-2
    // fields, each with its transformer record.
    const MeltingParams &mp = params[0];
    const DcEndInput end1{mp.uLin1, mp.rSys1, mp.xSys1, mp.xReak1, &tr1};
    const DcEndInput end2{mp.uLin2, mp.rSys2, mp.xSys2, mp.xReak2, &tr2};
    const int code = mp.scheme;
    // Codes outside the rectifier range return false and leave err and the outputs untouched.
    if (code < CRasPG::cF_F10 || code > CRasPG::cF_Z10)
        return false;
    // Ohm's law divided by 1000: e.g. 2 ohm at 3000 A gives 6.
    const double uLine = lineResistance(count, segments, params, totals) * current / 1000.0;
    // A transformer id above 0 selects the Tpg variant for that end.
    const bool tpg1 = tr1.id > 0;
    const bool tpg2 = tr2.id > 0;

    // Pairs are tested before the general two-end codes because cF_F22 and cF_2F22 match both.
    if (hasPairs(code)) {
        if (tpg1)
            return tpg2 ? calcTwoEndsPairsTpgTpg(end1, end2, current, uLine, out1, out2, err)
                        : calcTwoEndsPairsTpgDirect(end1, end2, current, uLine, out1, out2, err);
        return tpg2 ? calcTwoEndsPairsDirectTpg(end1, end2, current, uLine, out1, out2, err)
                    : calcTwoEndsPairsDirectDirect(end1, end2, current, uLine, out1, out2, err);
    }
    if (isTwoEnded(code)) {
        if (tpg1)
            return tpg2 ? calcTwoEndsTpgTpg(end1, end2, current, uLine, out1, out2, err)
                        : calcTwoEndsTpgDirect(end1, end2, current, uLine, out1, out2, err);
        return tpg2 ? calcTwoEndsDirectTpg(end1, end2, current, uLine, out1, out2, err)
                    : calcTwoEndsDirectDirect(end1, end2, current, uLine, out1, out2, err);
    }
    // The remaining codes run end 1 only; out2 is not written for them.
    if (hasTwoUnitsAtEnd1(code))
        return tpg1 ? calcTwoUnitsTpg(end1, current, uLine, out1, err)
                    : calcTwoUnitsDirect(end1, current, uLine, out1, err);
    return tpg1 ? calcOneUnitTpg(end1, current, uLine, out1, err)
                : calcOneUnitDirect(end1, current, uLine, out1, err);
}

double CRasUPG::lineResistance(int count, const SegmentCalcData *segments, const MeltingParams *params,
                               const CycleTotals &totals) const
{
    double ra = 0.0;
    double rb = 0.0;
    double rc = 0.0;
    // A task holds at most kMaxSegments segments; the temperatures have no more slots.
    const int segmentCount = qBound(0, count, kMaxSegments);
    for (int i = 0; i < segmentCount; ++i) {
        const SegmentCalcData &seg = segments[i];
        // resistanceAt is multiplied by 1000 * length and divided by p_count, the segment's
        // parallel wires.
        const double perWire = 1000.0 * seg.length / seg.p_count;
        // Each phase uses its own temperature from the first cycle's totals (index 0).
        ra += CRasPG::resistanceAt(totals.tempA[0][i], seg.r20, seg.beta) * perWire;
        rb += CRasPG::resistanceAt(totals.tempB[0][i], seg.r20, seg.beta) * perWire;
        rc += CRasPG::resistanceAt(totals.tempC[0][i], seg.r20, seg.beta) * perWire;
    }
    const double z = params[0].rZaz1 + params[0].rZaz2;
    switch (params[0].scheme) {
    case CRasPG::cF_F10:
    case CRasPG::cF_F20:
    case CRasPG::cF_F11:
    case CRasPG::cF_F22:
        // Phase-phase loops: A and B in series.
        return ra + rb;
    case CRasPG::cF_FZ10:
    case CRasPG::cF_FZ11:
        // B in parallel with the earth resistance z (rZaz1 + rZaz2), in series with A.
        return ra + rb * z / (rb + z);
    case CRasPG::cF_2F10:
    case CRasPG::cF_2F20:
    case CRasPG::cF_2F11:
    case CRasPG::cF_2F22:
        // B and C in parallel, in series with A; e.g. rb = rc = 2 gives 1.
        return ra + rb * rc / (rb + rc);
    case CRasPG::cF_2FZ10:
    case CRasPG::cF_2FZ11:
        // B, C and z in parallel: their product over the sum of pairwise products, e.g. rb = rc =
        // 2 and z = 1 give 4 / 8 = 0.5.
        return ra + rb * rc * z / (rb * z + rc * z + rb * rc);
    case CRasPG::cF_Z10:
        // Phase-earth loop: A in series with the earth resistance.
        return ra + z;
    default:
        // Codes not listed give 0 and so a line voltage of 0.
        return 0.0;
    }
}

bool CRasUPG::calcOneUnitTpg(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const
{
    return solveOneEnd(end1, true, 1, current, uLine, out1, err);
}

bool CRasUPG::calcOneUnitDirect(const DcEndInput &end1, double current, double uLine, DcResult &out1,
                                QString &err) const
{
    return solveOneEnd(end1, false, 1, current, uLine, out1, err);
}

// Two units at end 1 share the line voltage equally.
bool CRasUPG::calcTwoUnitsTpg(const DcEndInput &end1, double current, double uLine, DcResult &out1, QString &err) const
{
    return solveOneEnd(end1, true, 2, current, uLine, out1, err);
}

bool CRasUPG::calcTwoUnitsDirect(const DcEndInput &end1, double current, double uLine, DcResult &out1,
                                 QString &err) const
{
    return solveOneEnd(end1, false, 2, current, uLine, out1, err);
}

bool CRasUPG::calcTwoEndsTpgTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, true, true, 1, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsTpgDirect(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                   DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, true, false, 1, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsDirectTpg(const DcEndInput &end1, const DcEndInput &end2, double current, double uLine,
                                   DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, false, true, 1, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsDirectDirect(const DcEndInput &end1, const DcEndInput &end2, double current,
                                      double uLine, DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, false, false, 1, current, uLine, out1, out2, err);
}

// Two units per end, each getting half of its end's share.
bool CRasUPG::calcTwoEndsPairsTpgTpg(const DcEndInput &end1, const DcEndInput &end2, double current,
                                     double uLine, DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, true, true, 2, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsPairsTpgDirect(const DcEndInput &end1, const DcEndInput &end2, double current,
                                        double uLine, DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, true, false, 2, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsPairsDirectTpg(const DcEndInput &end1, const DcEndInput &end2, double current,
                                        double uLine, DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, false, true, 2, current, uLine, out1, out2, err);
}

bool CRasUPG::calcTwoEndsPairsDirectDirect(const DcEndInput &end1, const DcEndInput &end2, double current,
                                           double uLine, DcResult &out1, DcResult &out2, QString &err) const
{
    return solveTwoEnds(end1, end2, false, false, 2, current, uLine, out1, out2, err);
}
