/*
 * Arithmetic on cmplx values: sums, products, conjugate, modulus and quotients, each built
 * directly from the real and imaginary parts. A zero divisor prints a message to standard error
 * and yields 0 + 0i.
 */
#include "calc/cmplx.h"

#include <cmath>
#include <cstdio>

cmplx operator+(const cmplx &a, const cmplx &b)
{
    return {a.re + b.re, a.im + b.im};
}

cmplx operator+(double x, const cmplx &a)
{
    return {x + a.re, a.im};
}

cmplx operator*(const cmplx &a, const cmplx &b)
{
    // The product follows (a+bi)(c+di) = (ac−bd) + (ad+bc)i. For example, (1+2i)(3+4i) gives 3−8 =
    // −5 and 4+6 = 10, so the result is −5+10i.
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

cmplx operator*(const cmplx &a, double k)
{
    return {k * a.re, k * a.im};
}

cmplx conj(const cmplx &a)
{
    return {a.re, -a.im};
}

double modulus(const cmplx &a)
{
    return std::sqrt(a.re * a.re + a.im * a.im);
}

cmplx operator/(const cmplx &z, const double &a)
{
    if (a == 0.0) {
        std::fputs("\nerror - devide by zero\ncmplx operator/(const cmplx& z,const double& a=0)\n", stderr);
        return {};
    }
    return {z.re / a, z.im / a};
}

cmplx operator/(const cmplx &a, const cmplx &b)
{
    // d is the squared modulus of b. The quotient is a times conj(b), divided by d. For example,
    // (1+2i)/(1+i) has d=2, giving (1+2)/2 = 1.5 and (2−1)/2 = 0.5.
    const double d = b.re * b.re + b.im * b.im;
    if (d == 0.0) {
        std::fputs("\nerror - devide by zero\ncmplx operator/(const cmplx& a,const cmplx& b=0)\n", stderr);
        return {};
    }
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
