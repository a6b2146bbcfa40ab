/*
 * Simulates a bare wire heating in its span under currents above its admissible current. The
 * constructor turns the parameter map into wire constants. buildSeriesTable walks the weather
 * steps and sends each current through runCurrent. runCurrent steps the wire temperature in time
 * and after every step gets the sag through computeSag, solveTension and stateEquation. Wire
 * temperature, specific load, air temperature and wind speed are members that these calls change
 * and read in that order, so a later table on the same object starts from the weather the previous
 * one left.
 */
#include "calc/CWireSeriesCalc.h"

#include "calc/CRasPG.h"

#include <cmath>
#include <limits>

namespace {
// Guards the bisection against inputs that never narrow the bracket.
constexpr int kMaxBisections = 4000;

// Integer part of a value, as the table shows it; 0 for a value that is no number.
qlonglong integerPart(double x)
{
    if (!std::isfinite(x))
        return 0;
    // Clamping before the cast keeps the value inside the qlonglong range.
    const double limit = 9.0e18;
    return static_cast<qlonglong>(std::trunc(qBound(-limit, x, limit)));
}

QString integerText(double x)
{
    return QString::number(integerPart(x));
}

QStringList blankRow()
{
    const QString blank = QStringLiteral(" ");
    return {blank, blank, blank, blank, blank};
}
} // namespace

CWireSeriesCalc::CWireSeriesCalc(const QMap<QString, double> &parameters, const CalcSettings &settings)
    : m_settings(settings)
{
    auto value = [&parameters](const char *key) { return parameters.value(QLatin1String(key), 0.0); };
    m_diameter = value("dPr");
    m_sAl = value("sAl");
    m_sSt = value("sSt");
    m_mAl = value("mAl");
    m_mSt = value("mSt");
    m_weight = (m_mAl + m_mSt) / 1000.0;
    m_span = value("Lpr");
    m_airTemperature = value("Tv");
    m_windSpeed = value("v");
    m_windAngle = value("AngV");
    m_currentStep = value("dI");
    m_airTemperatureStep = value("dP1");
    m_windSpeedStep = value("dP2");
    m_observationTime = value("tmax");
    m_currentCount = static_cast<int>(qBound<qlonglong>(-1, integerPart(value("Mt")), 1000000));
    m_r20 = value("r20");
    m_beta = value("b");
    m_initialStress = value("sigmn");

    m_dragCoefficient = m_diameter < 2.0 ? 1.2 : 1.1;
    m_spanCoefficient = lookUp(m_spanTable, m_span);
    // A zero steel area is replaced so the ratio below and the later divisions by the total
    // section stay finite.
    if (m_sSt == 0.0)
        m_sSt = 0.01;
    // Modulus and expansion are averaged with the area ratio n as weight: sAl 240 and sSt 39 give
    // n ≈ 6.15 and E ≈ (6.15·6300 + 20000) / 7.15 ≈ 8215.
    const double n = m_sAl / m_sSt;
    m_elasticModulus = (n * m_aluminiumModulus + m_steelModulus) / (1.0 + n);
    m_expansionCoefficient = (n * m_aluminiumExpansion * m_aluminiumModulus + m_steelModulus * m_steelExpansion)
                             / (n * m_aluminiumModulus + m_steelModulus);
}

// Keys rise. An x below the first key gives the first value, and an x at or past the last key
// gives the last value. Otherwise the two neighbours around x go to CRasPG::interpolate. With the
// span table, 40 gives 1.2 and 250 gives 1.0.
double CWireSeriesCalc::lookUp(const Table &table, double x)
{
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].first > x) {
            if (i == 0)
                return table[i].second;
            return CRasPG::interpolate(table[i - 1].first, table[i - 1].second, table[i].first, table[i].second,
                                       x);
        }
    }
    return table.last().second;
}

double CWireSeriesCalc::windCoefficient() const
{
    return lookUp(m_windTable, m_windSpeed);
}

double CWireSeriesCalc::stateEquation(double x) const
{
    // Residual between the initial state (weight-only load gamma0, stress sigma0, reference
    // temperature) and the present one (m_specificLoad, stress x, m_wireTemperature). Its root is
    // the present stress, and both x and the initial stress must be nonzero.
    const double gamma0 = m_weight / (m_sAl + m_sSt);
    const double sigma0 = m_initialStress;
    return sigma0 - x
           - (m_span * m_span * m_elasticModulus / 24.0)
                 * (gamma0 * gamma0 / (sigma0 * sigma0) - m_specificLoad * m_specificLoad / (x * x))
           - m_elasticModulus * m_expansionCoefficient * (m_wireTemperature - m_referenceTemperature);
}

double CWireSeriesCalc::solveTension()
{
    // Bisection over 0.1 … 20·sigma0. It starts from sigma0 itself, which is returned at once when
    // its residual is already within 0.1.
    double lo = 0.1;
    double hi = 20.0 * m_initialStress;
    double x = m_initialStress;
    double r = stateEquation(m_initialStress);
    double rLo = stateEquation(lo);
    for (int i = 0; i < kMaxBisections; ++i) {
        // The state it has is good enough once the residual is small, also
        // the initial stress itself.
        if (std::fabs(r) <= 0.1)
            return x;
        // The 0.1-wide bracket bounds the work: with sigma0 10, the width 199.9 drops below 0.1
        // after 11 halvings.
        if (std::fabs(hi - lo) < 0.1)
            return x;
        const double mid = (hi + lo) * 0.5;
        r = stateEquation(mid);
        x = mid;
        // A sign change between lo and mid keeps the lower half; otherwise the root lies above
        // mid, and lo takes mid's residual.
        if (rLo * r < -0.0005) {
            hi = mid;
        } else {
            lo = mid;
            rLo = r;
        }
    }
    // Without convergence within the limit the result is 0, which computeSag turns into an
    // infinite sag.
    return 0.0;
}

double CWireSeriesCalc::computeSag()
{
    const double windLoad = windCoefficient() * 6.25e-5 * m_dragCoefficient * m_spanCoefficient * m_diameter * 10.0
                            * m_windSpeed * m_windSpeed;
    // Wind and weight loads add as vectors. This must be set before solveTension, because its
    // state equation reads it.
    m_specificLoad = std::sqrt(windLoad * windLoad + m_weight * m_weight) / (m_sAl + m_sSt);
    const double sigma = solveTension();
    if (sigma == 0.0)
        return std::numeric_limits<double>::infinity();
    // Sag of a parabola: load · span² / (8 · stress).
    return m_specificLoad * m_span * m_span * 0.125 / sigma;
}

int CWireSeriesCalc::curveOf(int j) const
{
    // Four currents draw curves: with 8 currents m is 2, and j 1, 4, 6 and 8 draw curves 0, 1, 2
    // and 3.
    const int m = m_currentCount / 4;
    if (j == 1)
        return 0;
    if (j == 2 * m)
        return 1;
    if (j == 3 * m)
        return 2;
    if (j == m_currentCount)
        return 3;
    return -1;
}

double CWireSeriesCalc::runCurrent(double current, double limit, int curve, SeriesCurves &curves)
{
    const double dt = m_settings.presision;
    // Scales each step's heat balance by the time step in seconds and by the two metals' masses.
    const double stepFactor = dt * 60.0 / (m_mAl * 923.0 + m_mSt * 375.0) * 1000.0;
    // Every current starts from air temperature, so the runs of one table do not depend on each
    // other.
    m_wireTemperature = m_airTemperature;
    double time = 0.0;
    double reachTime = 0.0;
    // Without a positive time step or a finite observation time the run would never end.
    if (!(dt > 0.0) || !std::isfinite(m_observationTime))
        return reachTime;
    // One Euler step per pass, with time advanced after it: dt 0.5 and an observation time of 2
    // give five steps, the last at 2.5.
    while (time <= m_observationTime) {
        const double t = m_wireTemperature;
        m_wireTemperature = t
                            + stepFactor
                                  * (CRasPG::resistanceAt(t, m_r20, m_beta) * current * current
                                     - CRasPG::heatLoss(t, m_airTemperature, m_windSpeed, m_windAngle, m_diameter)
                                           * (t - m_airTemperature));
        // The sag follows the temperature just stepped, since stateEquation reads
        // m_wireTemperature.
        const double sag = computeSag();
        time += dt;
        if (reachTime == 0.0 && m_wireTemperature >= limit)
            reachTime = time;
        curves.series[SeriesCurves::kAllStepsTime].append(time);
        curves.series[SeriesCurves::kAllStepsLimit].append(limit);
        if (curve >= 0) {
            // Failed tension solves leave gaps, so a sag series can be shorter than its
            // temperature series.
            if (!std::isinf(sag)) {
                curves.series[SeriesCurves::sagTime(curve)].append(time);
                curves.series[SeriesCurves::sag(curve)].append(sag);
            }
            curves.series[SeriesCurves::temperatureTime(curve)].append(time);
            curves.series[SeriesCurves::temperature(curve)].append(m_wireTemperature);
        }
    }
    return reachTime;
}

void CWireSeriesCalc::buildSeriesTable(int count, QStringList &legend, SeriesCurves &curves, int mode,
                                       QList<QStringList> &table)
{
    legend.clear();
    curves.clear();
    table.clear();
    table.append({QStringLiteral("Темп.воздуха"), QStringLiteral("Ск.ветра"), QStringLiteral("Iмакс.доп."),
                  QStringLiteral("I,А(%)"), QStringLiteral("Tмд,мин")});
    const double limit = m_settings.maxInTime;

    for (int step = 0; step < count; ++step) {
        // The admissible current balances heat loss against Joule heat at the admissible
        // temperature.
        const double imax =
            std::sqrt(CRasPG::heatLoss(limit, m_airTemperature, m_windSpeed, m_windAngle, m_diameter)
                      * (limit - m_airTemperature) / CRasPG::resistanceAt(limit, m_r20, m_beta));
        if (!(m_airTemperature < limit) || !std::isfinite(imax)) {
            // Air at or above the admissible wire temperature leaves no admissible current.
            table.append({integerText(m_airTemperature), integerText(m_windSpeed), QStringLiteral("0"),
                          QStringLiteral("-"), QStringLiteral("-")});
        } else {
            // Currents start 10 A above the admissible one and rise by m_currentStep: with imax
            // 500, the first row reads 510(102).
            double current = imax + 10.0;
            for (int j = 1; j <= m_currentCount; ++j) {
                const double percent = current / imax * 100.0;
                // Only the first weather step draws temperature and sag curves and adds legend
                // entries.
                const int curve = step == 0 ? curveOf(j) : -1;
                if (curve >= 0)
                    legend.append(QStringLiteral("I = %1 %").arg(integerPart(percent)));
                const double reachTime = runCurrent(current, limit, curve, curves);
                // Reach-time points are kept only for currents that reached the limit, and only
                // for the first kWeatherSeriesSteps weather steps.
                if (reachTime != 0.0 && step < SeriesCurves::kWeatherSeriesSteps) {
                    curves.series[SeriesCurves::currentPercent(step)].append(percent);
                    curves.series[SeriesCurves::reachTime(step)].append(reachTime);
                }
                table.append({integerText(m_airTemperature), integerText(m_windSpeed), integerText(imax),
                              QStringLiteral("%1(%2)").arg(integerPart(current)).arg(integerPart(percent)),
                              QString::number(reachTime, 'f', 1)});
                current += m_currentStep;
            }
        }
        // The weather change stays in the members, so the next step and any later call start from
        // it.
        if (mode == 1)
            m_airTemperature += m_airTemperatureStep;
        else
            m_windSpeed += m_windSpeedStep;
        table.append(blankRow());
    }
}
