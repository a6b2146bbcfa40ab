/*
 * Computes the next AC voltage at a rectifier input by a forward sweep. Starting from the
 * rectifier's power p + jq at voltage u, each impedance adds its voltage drop and its losses. The
 * whole profile is then scaled so that the source node equals emf. The three models differ only in
 * which impedances they chain and which nodes they keep.
 */
#include "calc/SupplyModels.h"

#include "calc/cmplx.h"

#include <array>
#include <cmath>

namespace {
const double kSqrt3 = std::sqrt(3.0);

// Walks the impedances from the rectifier towards the source, writing the
// voltage modulus behind each into nodes, and returns emf / |source node|.
template <std::size_t N>
double scaleToSource(double u, double p, double q, const std::array<cmplx, N> &impedances, double emf,
                     std::array<double, N> &nodes)
{
    cmplx v(u, 0.0);
    cmplx s(p, q);
    for (std::size_t i = 0; i < N; ++i) {
        // The first current uses the real voltage u; each later one divides by the complex voltage
        // of the node before it.
        const cmplx current = i == 0 ? s / (kSqrt3 * u) : s / (v * kSqrt3);
        const cmplx dv = impedances[i] * conj(current) * kSqrt3;
        const cmplx ds = dv * current * kSqrt3;
        v = v + dv;
        s = s + ds;
        nodes[i] = modulus(v);
    }
    return emf / nodes[N - 1];
}
} // namespace

double TpgSupplyModel::nextVoltage(double &u, double &p, double &q)
{
    std::array<double, 3> nodes{};
    const double ratio =
        scaleToSource<3>(u, p, q, {cmplx(rReak, xReak), cmplx(rTpg, xTpg), cmplx(rSys, xSys)}, emf, nodes);
    uBusNode = nodes[0] * ratio;
    uHvNode = nodes[1] * ratio;
    // The input voltage is scaled like every node: emf 10500 V against a source node of 11000 V
    // turns 10000 V into about 9545 V.
    uNext = u * ratio;
    return uNext;
}

double DirectSupplyModel::nextVoltage(double &u, double &p, double &q)
{
    std::array<double, 1> nodes{};
    const double ratio = scaleToSource<1>(u, p, q, {cmplx(rSys, xSys)}, emf, nodes);
    uNext = u * ratio;
    return uNext;
}

double DirectSupplyModel::nextVoltageWithReactor(double &u, double &p, double &q)
{
    std::array<double, 2> nodes{};
    const double ratio = scaleToSource<2>(u, p, q, {cmplx(rReak, xReak), cmplx(rSys, xSys)}, emf, nodes);
    uBusNode = nodes[0] * ratio;
    uNext = u * ratio;
    return uNext;
}
