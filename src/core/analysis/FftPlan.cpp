// The radix-4 complex FFT kernel with precomputed tables.
#include "core/analysis/FftPlan.h"

#include <cmath>
#include <utility>

#include "core/analysis/MathConstants.h"
#include "core/analysis/VectorClones.h"

namespace {

// Smallest bit count whose power of two reaches n. It is exact for powers of two (1024 gives 10)
// and rounds up otherwise.
int log2Of(int n) {
    int bits = 0;
    while ((1 << bits) < n) {
        ++bits;
    }
    return bits;
}

} // namespace

// A radix-4 stage consumes two bits. An odd bit count therefore needs one radix-2 stage first: n =
// 32 runs radix-2, then radix-4 with quarter 2 and with quarter 8.
FftPlan::FftPlan(int n) : m_n(n), m_oddStages(log2Of(n) % 2 == 1), m_reverse(n) {
    int bits = log2Of(n);
    for (int i = 0; i < n; ++i) {
        int reversed = 0;
        for (int b = 0; b < bits; ++b) {
            reversed |= ((i >> b) & 1) << (bits - 1 - b);
        }
        m_reverse[i] = reversed;
        // Each pair is stored once and self-reversed indices are skipped, so a swap is never
        // undone. For n = 8 the swaps are 1 with 4 and 3 with 6, while 0, 2, 5 and 7 stay.
        if (i < reversed) {
            m_swapPairs.push_back(i);
            m_swapPairs.push_back(reversed);
        }
    }
    // The quarters here start where ForwardReordered's loop starts. Each stage appends cos and
    // -sin of 2 pi m j / 4k for m = 1, 2, 3, 6 k values in all, which is the step the stage loop
    // advances by.
    for (int quarter = m_oddStages ? 2 : 4; 4 * quarter <= n; quarter *= 4) {
        for (int m = 1; m <= 3; ++m) {
            for (int j = 0; j < quarter; ++j) {
                m_twiddles.push_back(std::cos(2.0 * kPi * m * j / (4.0 * quarter)));
            }
            for (int j = 0; j < quarter; ++j) {
                m_twiddles.push_back(-std::sin(2.0 * kPi * m * j / (4.0 * quarter)));
            }
        }
    }
}

// Forward output is unscaled. Callers that already write their input into bit-reversed slots call
// ForwardReordered directly and skip the swaps.
void FftPlan::Forward(double* re, double* im) const {
    Reorder(re, im);
    ForwardReordered(re, im);
}

void FftPlan::ForwardReordered(double* re, double* im) const {
    // With n = 16, the first stage covers spans 1 to 4 and one stage with quarter 4 finishes. With
    // n = 2, only the radix-2 stage runs. With n = 1, no stage runs at all.
    int quarter = 2;
    if (m_oddStages) {
        Radix2Stage(re, im);
    } else if (m_n >= 4) {
        Radix4FirstStage(re, im);
        quarter = 4;
    }
    const double* twiddles = m_twiddles.data();
    for (; 4 * quarter <= m_n; quarter *= 4) {
        Radix4Stage(re, im, quarter, twiddles);
        twiddles += 6 * quarter;
    }
}

void FftPlan::Reorder(double* re, double* im) const {
    // The pairs sit flat in one vector, two indices per swap.
    for (size_t p = 0; p < m_swapPairs.size(); p += 2) {
        int i = m_swapPairs[p];
        int j = m_swapPairs[p + 1];
        std::swap(re[i], re[j]);
        std::swap(im[i], im[j]);
    }
}

SORVANTA_VECTOR_CLONES void FftPlan::Radix2Stage(double* re, double* im) const {
    // The first radix-2 stage pairs neighbours; at span 1 every twiddle is 1.
    for (int i = 0; i < m_n; i += 2) {
        double r = re[i + 1];
        double s = im[i + 1];
        re[i + 1] = re[i] - r;
        im[i + 1] = im[i] - s;
        re[i] += r;
        im[i] += s;
    }
}

// Quarter span 1: every twiddle is 1.
SORVANTA_VECTOR_CLONES void FftPlan::Radix4FirstStage(double* re, double* im) const {
    for (int i = 0; i < m_n; i += 4) {
        double sumR = re[i] + re[i + 1], sumI = im[i] + im[i + 1];
        double difR = re[i] - re[i + 1], difI = im[i] - im[i + 1];
        double upR = re[i + 2] + re[i + 3], upI = im[i + 2] + im[i + 3];
        double dnR = re[i + 2] - re[i + 3], dnI = im[i + 2] - im[i + 3];
        re[i] = sumR + upR;
        im[i] = sumI + upI;
        re[i + 2] = sumR - upR;
        im[i + 2] = sumI - upI;
        re[i + 1] = difR + dnI; // dif - i * dn
        im[i + 1] = difI - dnR;
        re[i + 3] = difR - dnI;
        im[i + 3] = difI + dnR;
    }
}

// The butterflies of one group of 4k: inputs at j, j+k, j+2k, j+3k for j < k. The four
// quarters never overlap, which lets the compiler vectorise over j.
static inline void radix4Butterflies(double* __restrict r0, double* __restrict r1,
                                     double* __restrict r2, double* __restrict r3,
                                     double* __restrict i0, double* __restrict i1,
                                     double* __restrict i2, double* __restrict i3,
                                     const double* __restrict tw, int quarter) {
    // The six tables follow the constructor's order: cos and -sin for T, then T^2, then T^3.
    const double* c1 = tw;
    const double* s1 = c1 + quarter;
    const double* c2 = s1 + quarter;
    const double* s2 = c2 + quarter;
    const double* c3 = s2 + quarter;
    const double* s3 = c3 + quarter;
    // The two fused radix-2 stages explain the factors. Blocks 0 and 1 pair first with T^2, then
    // the halves pair with T, so block 2 takes T and block 3 takes T times T^2.
    for (int j = 0; j < quarter; ++j) {
        // a1 by T^2, a2 by T, a3 by T^3, T = e^(-2 pi i j / 4k)
        double a1r = r1[j] * c2[j] - i1[j] * s2[j];
        double a1i = r1[j] * s2[j] + i1[j] * c2[j];
        double a2r = r2[j] * c1[j] - i2[j] * s1[j];
        double a2i = r2[j] * s1[j] + i2[j] * c1[j];
        double a3r = r3[j] * c3[j] - i3[j] * s3[j];
        double a3i = r3[j] * s3[j] + i3[j] * c3[j];
        double sumR = r0[j] + a1r, sumI = i0[j] + a1i;
        double difR = r0[j] - a1r, difI = i0[j] - a1i;
        double upR = a2r + a3r, upI = a2i + a3i;
        double dnR = a2r - a3r, dnI = a2i - a3i;
        r0[j] = sumR + upR;
        i0[j] = sumI + upI;
        r2[j] = sumR - upR;
        i2[j] = sumI - upI;
        r1[j] = difR + dnI; // dif - i * dn
        i1[j] = difI - dnR;
        r3[j] = difR - dnI;
        i3[j] = difI + dnR;
    }
}

// Two radix-2 stages in one pass over every group of 4k.
SORVANTA_VECTOR_CLONES void FftPlan::Radix4Stage(double* re, double* im, int quarter,
                                                 const double* twiddles) const {
    // Every group of 4k uses the same twiddles; only the offset moves.
    for (int group = 0; group < m_n; group += 4 * quarter) {
        double* r = re + group;
        double* i = im + group;
        radix4Butterflies(r, r + quarter, r + 2 * quarter, r + 3 * quarter, i, i + quarter,
                          i + 2 * quarter, i + 3 * quarter, twiddles, quarter);
    }
}
