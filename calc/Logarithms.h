#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Natural logarithms of n numbers, within one unit in the last place of the
// exact values. Unlike a call of std::log per number the loop vectorises with
// the caller's instruction set, which the ice-sleeve sum of the melting loops
// needs: 63 logarithms per step of every melting wire. Numbers that are not
// positive, finite and normal get std::log's answer.
inline void naturalLogarithms(const double *x, double *result, int n)
{
    constexpr uint64_t kOne = 0x3ff0000000000000ULL;       // 1.0
    constexpr uint64_t kHalfRoot2 = 0x3fe6a09e667f3bcdULL; // sqrt(2) / 2
    constexpr uint64_t kExponentBits = 0xfff0000000000000ULL;
    constexpr uint64_t kExponentAsDouble = 0x4330000000000000ULL; // 2^52: low bits read as an integer
    constexpr uint64_t kSmallestNormal = 0x0010000000000000ULL;   // DBL_MIN
    constexpr uint64_t kLargestNormal = 0x7fefffffffffffffULL;    // DBL_MAX
    // ln 2 split so that k * kLn2High is exact for every binary exponent k.
    constexpr double kLn2High = 0x1.62e42fee00000p-1;
    constexpr double kLn2Low = 0x1.a39ef35793c76p-33;

    auto bitsOf = [](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    };
    auto fromBits = [](uint64_t bits) {
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    };
    // Sign bit set for zero, negative, subnormal, infinite and NaN numbers: one of
    // the two differences wraps around. No comparison, so the loop stays vectorised.
    auto outsideNormalRange = [](uint64_t bits) { return (bits - kSmallestNormal) | (kLargestNormal - bits); };

    // x = 2^k m with m in [sqrt(2)/2, sqrt(2)); ln m = ln((1 + s) / (1 - s)) with
    // s = (m - 1) / (m + 1), |s| < 0.172, taken as 2s + s R(s²) and arranged so that
    // the rounding of the series barely reaches the result.
    uint64_t special = 0;
    for (int i = 0; i < n; ++i) {
        const uint64_t bits = bitsOf(x[i]);
        special |= outsideNormalRange(bits);
        const uint64_t shifted = bits + (kOne - kHalfRoot2);
        const double m = fromBits(bits - (shifted & kExponentBits) + kOne);
        const double k = fromBits((shifted >> 52) | kExponentAsDouble) - (0x1p52 + 1023);
        const double f = m - 1;
        const double s = f / (2 + f);
        // R(z) = 2z/3 + 2z²/5 + ... + 2z¹⁰/21, in pairs and quadruples (Estrin's
        // scheme) rather than one chain, so that its multiplications overlap.
        const double z = s * s;
        const double z2 = z * z;
        const double z4 = z2 * z2;
        const double p01 = 2.0 / 3 + z * (2.0 / 5);
        const double p23 = 2.0 / 7 + z * (2.0 / 9);
        const double p45 = 2.0 / 11 + z * (2.0 / 13);
        const double p67 = 2.0 / 15 + z * (2.0 / 17);
        const double p89 = 2.0 / 19 + z * (2.0 / 21);
        const double series = z * ((p01 + z2 * p23) + z4 * ((p45 + z2 * p67) + z4 * p89));
        const double halfSquare = 0.5 * f * f;
        result[i] = k * kLn2High - ((halfSquare - (s * (halfSquare + series) + k * kLn2Low)) - f);
    }
    if (!(special >> 63))
        return;
    for (int i = 0; i < n; ++i) {
        if (outsideNormalRange(bitsOf(x[i])) >> 63)
            result[i] = std::log(x[i]);
    }
}
