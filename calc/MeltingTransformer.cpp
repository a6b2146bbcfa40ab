/*
 * Turns a transformer record and a tap position into TpgParams for the winding that feeds the
 * rectifier at the melting voltage, or refuses with a message in err. CalcTpgParam first checks
 * the tap against the step counts in each direction. It then derives the base impedance from the
 * high-side voltage and rated power, and picks the supplying winding by which network voltage the
 * melting voltage lies within 20 % of. The resistance comes from the short-circuit losses and the
 * reactance from the short-circuit voltage of the chosen pair.
 */
#include "calc/MeltingTransformer.h"

namespace {
// A melting voltage fits a network voltage within +-20 %, bounds included.
bool fitsNetworkVoltage(double uMelt, double network)
{
    // For a 10 kV network, melting voltages from 8 to 12 kV fit.
    return 0.8 * network <= uMelt && uMelt <= 1.2 * network;
}

double tapVoltage(double winding, int tap, double drpn)
{
    // Each tap step moves the winding by drpn percent: a 10.5 kV winding at tap -2 with drpn 1.5
    // gives 10.5 × 0.97 = 10.185 kV.
    return winding * (1.0 + tap * drpn / 100.0);
}
} // namespace

double ratedPowerMva(const TransformatorRec &tr)
{
    return tr.name.contains(QChar(0x041E)) ? 3.0 * tr.snom : tr.snom;
}

bool CalcTpgParam(double &uMelt, const TransformatorRec &tr, int tap, TpgParams &out, QString &err)
{
    // Tap 0 is the middle position and passes both checks whenever the step counts are not
    // negative.
    if (tap < 0 && -tap > tr.krpn_minus) {
        err = QStringLiteral("Позиция ступени переключения коэффициента трансформации (РПН) =%1 больше количеста "
                             "ступеней переключения коэффициента трансформации (РПН) в сторону уменьшения (%2)\n")
                  .arg(-tap)
                  .arg(tr.krpn_minus);
        return false;
    }
    if (tap >= 0 && tap > tr.krpn_plus) {
        err = QStringLiteral("Позиция ступени переключения коэффициента трансформации (РПН) = %1 больше количества "
                             "ступеней переключения коэффициента трансформации (РПН) в сторону увеличения (%2)\n")
                  .arg(tap)
                  .arg(tr.krpn_plus);
        return false;
    }

    TpgParams p;
    p.s = ratedPowerMva(tr);
    p.u1 = tr.uvn;
    // Base impedance U² / S, with U in volts and S in VA: 110 kV and 25 MVA give 110000² / 25e6 =
    // 484 ohm.
    const double zb = (1000.0 * tr.uvn) * (1000.0 * tr.uvn) / (1e6 * p.s);
    // Losses over rated power give the per-unit resistance, which zb turns into ohms: 120 kW at 25
    // MVA gives 0.0048 × 484 = 2.32 ohm.
    p.r = (1000.0 * tr.pkz / (1e6 * p.s)) * zb;

    // A medium side of 0 marks a two-winding transformer, which can supply only from its low side.
    if (tr.usn == 0.0) {
        if (!fitsNetworkVoltage(uMelt, tr.usnn)) {
            err = QStringLiteral("Напряжение плавки =%1 не соответствует диапазону напряжения низкой стороны "
                                 "двухобмоточного трансформатора ТПГ (%2) +-20%\n")
                      .arg(uMelt)
                      .arg(tr.usnn);
            return false;
        }
        p.x = zb * tr.ukz_vn / 100.0;
        p.u2 = tapVoltage(tr.unn, tap, tr.drpn);
    } else if (fitsNetworkVoltage(uMelt, tr.ussn)) {
        p.x = zb * tr.ukz_vn / 100.0;
        p.u2 = tapVoltage(tr.usn, tap, tr.drpn);
    } else if (fitsNetworkVoltage(uMelt, tr.usnn)) {
        p.x = zb * tr.ukz_sn / 100.0;
        p.u2 = tapVoltage(tr.unn, tap, tr.drpn);
    } else {
        err = QStringLiteral("Напряжение плавки  =%1 не соответствует среднему (%2) и низкому (%3) напряжению ТПГ\n")
                  .arg(uMelt)
                  .arg(tr.ussn)
                  .arg(tr.usnn);
        return false;
    }
    // out is written only on success, so a refused call leaves the caller's value unchanged.
    out = p;
    return true;
}
