/*
 * Looks up the engine's scheme and voltage-class enumerations by name through Qt's meta-object
 * data, derives the rectifier supply of a DC scheme from a fixed table, and passes status,
 * progress and message reports to the host window. writeDcResults later reads the rectifierDrop
 * and supplyVoltage set here to turn currents into power.
 */
#include "calc/CRasPG.h"

#include "calc/IMeltingHost.h"

#include <QMetaEnum>

#include <cmath>

// Returns -1 both when enumName is no registered enumeration and when the key is none of its
// names; each enumeration starts at 0, so -1 never clashes with a real code.
int CRasPG::keyValue(const char *enumName, const QString &key)
{
    const QMetaObject &meta = staticMetaObject;
    const int index = meta.indexOfEnumerator(enumName);
    if (index < 0)
        return -1;
    bool ok = false;
    const int value = meta.enumerator(index).keyToValue(key.toLocal8Bit().constData(), &ok);
    return ok ? value : -1;
}

QString CRasPG::valueKey(const char *enumName, int value)
{
    const QMetaObject &meta = staticMetaObject;
    const int index = meta.indexOfEnumerator(enumName);
    return index < 0 ? QString() : QString::fromLatin1(meta.enumerator(index).valueToKey(value));
}

namespace {

// For a DC scheme: rectifier units on supply 1, units on supply 2, and conductors in its melting
// loop.
struct SupplyRow
{
    int unitsAt1;
    int unitsAt2;
    int conductors;
};

// Codes outside the DC schemes, AC ones included, fall back to the cF_F10 row.
SupplyRow supplyRow(int code)
{
    switch (code) {
    case CRasPG::cF_F10: return {1, 0, 2};
    case CRasPG::cF_F20: return {2, 0, 2};
    case CRasPG::cF_F11: return {1, 1, 2};
    case CRasPG::cF_F22: return {2, 2, 2};
    case CRasPG::cF_FZ10: return {1, 0, 3};
    case CRasPG::cF_FZ11: return {1, 1, 3};
    case CRasPG::cF_2F10: return {1, 0, 3};
    case CRasPG::cF_2F20: return {2, 0, 3};
    case CRasPG::cF_2F11: return {1, 1, 3};
    case CRasPG::cF_2F22: return {2, 2, 3};
    case CRasPG::cF_2FZ10: return {1, 0, 3};
    case CRasPG::cF_2FZ11: return {1, 1, 3};
    case CRasPG::cF_Z10: return {1, 0, 1};
    default: return {1, 0, 2};
    }
}

} // namespace

// For cF_2F22 (row {2, 2, 3}) the drop is 2·(xSys1 + xReak1) + 2·(xSys2 + xReak2), times 3 /
// 3.1415, and the voltage is 2·uLin1 + 2·uLin2, scaled by 1000.
double CRasPG::schemeSupply(const MeltingParams &params)
{
    const SupplyRow row = supplyRow(params.scheme);
    // Commutation drop of a six-pulse bridge, pi taken as 3.1415.
    rectifierDrop = ((params.xSys1 + params.xReak1) * row.unitsAt1
                     + (params.xSys2 + params.xReak2) * row.unitsAt2) * 3 / 3.1415;
    supplyVoltage = (row.unitsAt1 * params.uLin1 + row.unitsAt2 * params.uLin2) * 1000;
    loopConductors = row.conductors;
    return rectifierDrop;
}

QString CRasPG::calcKind() const
{
    return m_host ? m_host->calcKind() : QString();
}

// Status and progress reports are followed by the host's pumpEvents; messages are passed on
// without it.
void CRasPG::reportStatus(const QString &status, int unit)
{
    if (!m_host)
        return;
    m_host->onStatus(status, unit);
    m_host->pumpEvents();
}

void CRasPG::reportProgress(double minutes, double current)
{
    if (!m_host)
        return;
    m_host->onProgress(minutes, current);
    m_host->pumpEvents();
}

void CRasPG::reportMessage(const QString &line)
{
    if (m_host)
        m_host->onMessage(line);
}

// Reads values[0] before the loop, so n must be at least 1.
double CRasPG::maxOfArray(const double *values, int n)
{
    double largest = values[0];
    for (int i = 1; i < n; ++i) {
        if (values[i] > largest)
            largest = values[i];
    }
    return largest;
}

// presision must be positive and finite, maxTime finite, and count no more than kMaxSegments.
bool CRasPG::acceptsRun(const CalcSettings &settings, int count) const
{
    return settings.presision > 0 && std::isfinite(settings.presision) && std::isfinite(settings.maxTime)
        && count <= kMaxSegments;
}
