// RealFft: transforms of n real samples through one complex FftPlan of n/2 points.
// Unscaled both ways. Building allocates (std::bad_alloc on failure); a transform allocates
// nothing but uses the object's scratch, so one object serves one thread at a time.
#pragma once

#include <vector>

#include "core/analysis/FftPlan.h"

class RealFft {
public:
    // n: a power of two, at least 4.
    explicit RealFft(int n);

    // x[n] real -> re[n/2 + 1], im[n/2 + 1]: X[k] = sum x[t] e^(-2 pi i k t / n), k <= n/2.
    void Forward(const double* x, double* re, double* im);
    // re[n/2 + 1], im[n/2 + 1], the lower half of a Hermitian spectrum (im[0] and im[n/2]
    // taken as 0) -> x[n]: x[t] = sum over all n bins of X[k] e^(+2 pi i k t / n).
    void Inverse(const double* re, const double* im, double* x);

private:
    int m_n;
    FftPlan m_half;
    std::vector<double> m_cos; // cos(2 pi k / n), k <= n/2
    std::vector<double> m_sin; // sin(2 pi k / n)
    std::vector<double> m_zr;  // n/2 scratch
    std::vector<double> m_zi;
    std::vector<double> m_naturalRe; // n/2 scratch: the inverse's input before reordering
    std::vector<double> m_naturalIm;
};
