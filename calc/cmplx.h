#pragma once

// Complex value of the supply-network models: voltages, currents, powers and
// impedances of a three-phase network.
struct cmplx
{
    double re = 0.0;
    double im = 0.0;

    cmplx() = default;
    cmplx(double real, double imag) : re(real), im(imag) {}
};

cmplx operator+(const cmplx &a, const cmplx &b);
cmplx operator+(double x, const cmplx &a);
cmplx operator*(const cmplx &a, const cmplx &b);
cmplx operator*(const cmplx &a, double k);
cmplx conj(const cmplx &a);
double modulus(const cmplx &a);

// A zero divisor is reported on standard error and gives 0 + 0i, so a
// calculation carries on with the zero quotient.
cmplx operator/(const cmplx &z, const double &a);
cmplx operator/(const cmplx &a, const cmplx &b);
