/*
 * Models one substation end of a DC melting scheme. setUp fixes the supply, either a melting
 * transformer or a direct feed, together with the rectifier unit. rectify finds the unit's
 * reactive power at the present AC voltage m_u, supplyPass recomputes m_u from all units' power,
 * and result reports the state in kV, MW and Mvar.
 */
#include "calc/DcSupplyEnd.h"

#include "calc/MeltingTransformer.h"

#include <cmath>

bool DcSupplyEnd::setUp(const DcEndInput &input, bool viaTransformer, int units, double current, double udUnit,
                        QString &err)
{
    m_viaTransformer = viaTransformer;
    m_units = units;
    m_xReak = input.xReak;
    // Commutating reactance is the reactor plus the system, plus the scaled transformer reactance
    // when there is a transformer.
    m_unit.xCom = input.xReak + input.xSys;
    if (viaTransformer) {
        double uMelt = input.uLin;
        TpgParams tpg;
        if (!CalcTpgParam(uMelt, *input.transformer, 0, tpg, err))
            return false;
        // Transformer impedances are scaled by the squared ratio u2/u1 and the emf by the ratio
        // itself, so all supply values sit on one voltage level.
        m_ratio = tpg.u2 / tpg.u1;
        const double k2 = m_ratio * m_ratio;
        m_tpg.rSys = input.rSys;
        m_tpg.xSys = input.xSys;
        m_tpg.rTpg = tpg.r * k2;
        m_tpg.xTpg = tpg.x * k2;
        m_tpg.xReak = input.xReak;
        m_tpg.emf = 1.05 * input.transformer->usvn * 1000.0 * m_ratio;
        m_unit.xCom += tpg.x * k2;
    } else {
        m_direct.rSys = input.rSys;
        m_direct.xSys = input.xSys;
        m_direct.xReak = input.xReak;
        m_direct.emf = 1000.0 * input.uLin;
    }
    m_unit.id = current;
    m_unit.ud = 1000.0 * udUnit;
    m_unit.pd = m_unit.ud * m_unit.id;
    m_unit.ud0 = RectifierUnit::noLoadVoltage(1000.0 * input.uLin);
    m_u = 1000.0 * input.uLin;
    return true;
}

bool DcSupplyEnd::rectify(QString &err)
{
    return m_unit.calcRectifier(m_q, m_u, err);
}

void DcSupplyEnd::supplyPass()
{
    // All units of the end draw alike, so the supply sees the number of units times one unit's
    // power.
    double p = m_units * m_unit.pd;
    double q = m_units * m_q;
    if (m_viaTransformer) {
        m_u = m_tpg.nextVoltage(m_u, p, q);
    } else if (m_xReak > 0.0) {
        m_u = m_direct.nextVoltageWithReactor(m_u, p, q);
    } else {
        m_direct.uBusNode = 0.0;
        m_u = m_direct.nextVoltage(m_u, p, q);
    }
}

DcResult DcSupplyEnd::result(double sFactor, double dcFactor) const
{
    DcResult r;
    // Dividing by the ratio takes the high-voltage node back to the transformer's other side, in
    // kV.
    r.uHv = m_viaTransformer ? m_tpg.uHvNode * 0.001 / m_ratio : 0.0;
    r.uBus = (m_viaTransformer ? m_tpg.uBusNode : m_direct.uBusNode) * 0.001;
    r.uAc = m_u;
    r.s = sFactor * std::sqrt(m_unit.pd * m_unit.pd + m_q * m_q) * 1e-6;
    r.ud = dcFactor * m_unit.ud * 0.001;
    r.id = m_unit.id;
    r.p = dcFactor * m_unit.pd * 1e-6;
    r.q = dcFactor * m_q * 1e-6;
    return r;
}
