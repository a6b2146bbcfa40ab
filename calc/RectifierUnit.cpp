/*
 * Solves the operating point of one six-pulse rectifier unit. It finds the firing angle from its
 * cosine, then the commutation angle, then the reactive power, and finally the largest DC voltage
 * the bridge can give. Each stage refuses with its own message when the input voltage is too low.
 */
#include "calc/RectifierUnit.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

// A cosine outside (-1, 1), or not a number at all, is no angle.
bool isAngleCosine(double c)
{
    return std::fabs(c) < 1.0;
}
} // namespace

double RectifierUnit::noLoadVoltage(double u)
{
    // The factor 3√3·√(2/3)/π is about 1.35, so a 10 kV line voltage gives about 13.5 kV DC.
    return 3.0 * std::sqrt(3.0) * std::sqrt(2.0 / 3.0) * u / kPi;
}

bool RectifierUnit::calcRectifier(double &q, double u, QString &err)
{
    // uAc is stored before any check, so it holds the last voltage tried even when the call
    // refuses.
    uAc = u;
    const double cosAlpha = (6.0 * xCom * id / kPi + ud) / (6.0 * kSqrt2 * u / kPi);
    if (!isAngleCosine(cosAlpha)) {
        err = QStringLiteral("Режим невозможен: Из за слишком низкого напряжения питания %1 [В] вынужденный угол "
                             "открытия вентилей ВУ <Alpha> имеет недопустимые значения")
                  .arg(u);
        return false;
    }
    const double alpha = std::acos(cosAlpha);
    const double cosAlphaGamma = cosAlpha - kSqrt2 * xCom * id / u;
    if (!isAngleCosine(cosAlphaGamma)) {
        err = QStringLiteral("Режим невозможен: Из за слишком низкого напряжения питания %1 [В] получающееся "
                             "значение угла коммутации вентилей ВУ <Gamma> имеет недопустимое значение")
                  .arg(u);
        return false;
    }
    const double gamma = std::acos(cosAlphaGamma) - alpha;
    q = 2.0 * kSqrt2 * u * id * std::sin(alpha + gamma / 2.0) * std::sqrt(1.0 - gamma / (2.0 * kPi));
    // This check comes after q is written, so on this refusal q already holds the reactive power.
    const double udMax = ud0 * (1.0 + std::cos(gamma)) / 2.0;
    if (ud > udMax) {
        err = QStringLiteral("Режим невозможен: Максимальное возможное DC напряжение УПГ = %1 [В] менее требуемого "
                             "напряжения плавки = %2 [В]")
                  .arg(udMax)
                  .arg(ud);
        return false;
    }
    return true;
}
