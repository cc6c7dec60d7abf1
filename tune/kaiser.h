// kaiser.h -- the Bessel function the Kaiser windows of the tune and sound filters are made from.
#pragma once

// I0(x) by its power series. The windows ask for x up to 9 (their beta); there the terms past the
// 50th are below 1e-59 and leave the sum (at least 1) unchanged to the last bit.
inline double bessel_i0(double x)
{
    const int TERMS = 50;
    double sum = 1, term = 1;
    for (int k = 1; k < TERMS; k++) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}
