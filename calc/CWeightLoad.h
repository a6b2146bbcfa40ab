#pragma once

// Weight that an iced wire puts on a span.
class CWeightLoad
{
public:
    CWeightLoad() = default;

    // input: span length L (m), wire cross-section S (mm²), wire mass (kg/km), wire diameter d (cm),
    //        ice density (g/cm³), ice wall b (cm), sag f (m).
    // output: wire length in the span (m), wire mass per metre (kg), ice mass per metre (kg),
    //         iced wire per metre (kg), iced wire in the span (kg), reduced load (g per m per mm²).
    // Returns the reduced load.
    double calculate(const double input[7], double output[6]) const;
};
