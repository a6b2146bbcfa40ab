/*
 * Weighs an iced wire in one span; the reduced load it returns is per metre and per mm² of
 * cross-section.
 */
#include "calc/CWeightLoad.h"

double CWeightLoad::calculate(const double input[7], double output[6]) const
{
    const double pi = 3.141592653589793;
    const double L = input[0];
    const double S = input[1];
    const double mass = input[2];
    const double d = input[3];
    const double gamma = input[4];
    const double b = input[5];
    const double f = input[6];

    // Parabolic arc length: L 100 and f 2 give 100 + 32/300 ≈ 100.11 m.
    const double wireLength = L + 8 * f * f / (3 * L);
    const double wirePerMetre = mass / 1000;
    // Ice ring area pi·b·(d + b) in m², times density in kg/m³, gives kg per metre.
    const double icePerMetre = (d / 100 + b / 100) * gamma * 1000 * pi * (b / 100);
    output[0] = wireLength;
    output[1] = wirePerMetre;
    output[2] = icePerMetre;
    output[3] = wirePerMetre + icePerMetre;
    output[4] = wireLength * wirePerMetre + wireLength * icePerMetre;
    output[5] = icePerMetre / S * 1000 + wirePerMetre / S * 1000;
    return output[5];
}
