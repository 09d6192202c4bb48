// FftPlan: the program's own complex FFT of one size, radix-4 decimation in time (with one
// radix-2 stage when log2 n is odd) over precomputed twiddles and bit-reversal swaps.
// Unscaled both ways. Building a plan allocates (std::bad_alloc on failure); transforms
// allocate nothing and only read the plan, so one plan may serve several threads.
#pragma once

#include <vector>

class FftPlan {
public:
    // n: a power of two, at least 2.
    explicit FftPlan(int n);

    int size() const { return m_n; }
    // In place on re[n], im[n], natural order: X[k] = sum x[t] e^(-2 pi i k t / n).
    void Forward(double* re, double* im) const;
    // In place: x[t] = sum X[k] e^(+2 pi i k t / n), no 1/n.
    void Inverse(double* re, double* im) const { Forward(im, re); }

    // As forward / inverse, for input already stored in bit-reversed order (element t at
    // index Reversed(t)): callers that fill the arrays anyway save the reordering pass.
    void ForwardReordered(double* re, double* im) const;
    void InverseReordered(double* re, double* im) const { ForwardReordered(im, re); }
    int Reversed(int index) const { return m_reverse[index]; }

private:
    void Reorder(double* re, double* im) const;
    void Radix2Stage(double* re, double* im) const;
    void Radix4FirstStage(double* re, double* im) const;
    void Radix4Stage(double* re, double* im, int quarter, const double* twiddles) const;

    int m_n;
    bool m_oddStages; // log2 n odd: one radix-2 stage first
    std::vector<int> m_reverse;
    std::vector<int> m_swapPairs;
    // Per radix-4 stage of quarter span k > 1: c1[k], s1[k], c2[k], s2[k], c3[k], s3[k]
    // with c_m + i s_m = e^(-2 pi i m j / 4k), j < k.
    std::vector<double> m_twiddles;
};
