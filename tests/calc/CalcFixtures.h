#pragma once

#include "calc/CalcInputs.h"
#include "calc/DcResult.h"
#include "data/ReferenceRecords.h"

#include <QMap>
#include <QString>

// Inputs shared by the engine tests and the benchmark, taken from the catalogue.
namespace CalcFixtures {
// Catalogue row 22, "ТМН-6300/35": two windings, 6 kV network on the low side.
inline TransformatorRec tmn6300()
{
    TransformatorRec tr;
    tr.id = 22;
    tr.name = QStringLiteral("ТМН-6300/35");
    tr.snom = 6.3;
    tr.uvn = 35;
    tr.usvn = 35;
    tr.unn = 6.3;
    tr.usnn = 6;
    tr.krpn_minus = 6;
    tr.krpn_plus = 6;
    tr.drpn = 1.5;
    tr.ukz_vn = 7.5;
    tr.pkz = 46.5;
    tr.pxx = 9.2;
    tr.ixx = 0.9;
    return tr;
}

// The curves page's inputs for wire "АС-240/32" in a 250 m span.
inline QMap<QString, double> ac240SeriesInputs()
{
    return {{"mAl", 673}, {"mSt", 248}, {"sAl", 240}, {"sSt", 32}, {"dPr", 2.16}, {"r20", 0.121},
            {"b", 0.00403}, {"Lpr", 250}, {"Tv", -5}, {"v", 5}, {"AngV", 90}, {"dI", 50},
            {"dP1", 5}, {"dP2", 2}, {"tmax", 60}, {"Mt", 4}, {"sigmn", 5.5}};
}

// An 8 km stretch of АС-240/32 iced over its whole length under a 0.6 cm glaze
// wall, at -5 °C in a 5 m/s cross wind.
inline SegmentCalcData icedAc240()
{
    SegmentCalcData s;
    s.typeName = QStringLiteral("АС-240/32");
    s.SAl = 240;
    s.Sst = 32;
    s.dpr = 2.16;
    s.mAl = 663;
    s.mst = 258;
    s.r20 = 0.1182;
    s.beta = 0.00403;
    s.p_count = 1;
    s.maxTempInLongTime = 90;
    s.length = 8;
    s.Lgu = 8;
    s.T = -5;
    s.Vv = 5;
    s.Ang = 90;
    s.bg = 0.6;
    s.gamma = 0.9;
    s.xUd = 0.42;
    return s;
}

// The seeded CONFIG row: 0.1 min time step, 90 °C admissible wire temperature.
inline CalcSettings seededSettings()
{
    CalcSettings s;
    s.presision = 0.1;
    s.maxInTime = 90;
    return s;
}

// The rectifier regime of one end, scaled: 8.2 kV at the unit, 3 MVA, 4.5 kV DC, 2.4 MW, 1.8 Mvar.
inline DcResult rectifierEnd(double scale)
{
    DcResult u;
    u.uAc = 8200 * scale;
    u.s = 3 * scale;
    u.ud = 4.5 * scale;
    u.p = 2.4 * scale;
    u.q = 1.8 * scale;
    return u;
}
} // namespace CalcFixtures
