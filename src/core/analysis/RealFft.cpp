// Real-input transforms by packing even and odd samples into one half-length complex FFT.
#include "core/analysis/RealFft.h"

#include <cmath>

#include "core/analysis/MathConstants.h"
#include "core/analysis/VectorClones.h"

namespace {

// The passes below run in natural order over arrays that never overlap (hence __restrict),
// which lets the compiler vectorise them; only the gathers into the plan's bit-reversed
// order read out of order, from arrays that stay in the first-level cache.

// X[k] = E[k] + e^(-2 pi i k / n) O[k], E and O the spectra of the even and odd samples,
// from Z, the half-length transform of the packed samples: bins 0 and n/2 both come from
// Z[0], the others from Z[k] and Z[n/2 - k].
SORVANTA_VECTOR_CLONES void splitSpectrum(const double* __restrict zr, const double* __restrict zi,
                                          const double* __restrict c, const double* __restrict s,
                                          int half, double* __restrict re, double* __restrict im) {
    for (int k = 1; k < half; ++k) {
        double evenR = 0.5 * (zr[k] + zr[half - k]);
        double evenI = 0.5 * (zi[k] - zi[half - k]);
        double oddR = 0.5 * (zi[k] + zi[half - k]);
        double oddI = -0.5 * (zr[k] - zr[half - k]);
        re[k] = evenR + c[k] * oddR + s[k] * oddI;
        im[k] = evenI + c[k] * oddI - s[k] * oddR;
    }
    for (int k : {0, half}) {
        double evenR = 0.5 * (zr[0] + zr[0]);
        double evenI = 0.5 * (zi[0] - zi[0]);
        double oddR = 0.5 * (zi[0] + zi[0]);
        double oddI = -0.5 * (zr[0] - zr[0]);
        re[k] = evenR + c[k] * oddR + s[k] * oddI;
        im[k] = evenI + c[k] * oddI - s[k] * oddR;
    }
}

// Z[k] = E[k] + i O[k], k < n/2, from the lower half of a Hermitian spectrum: E[k] = X[k] +
// conj X[n/2 - k] and O[k] = (X[k] - conj X[n/2 - k]) e^(+2 pi i k / n); im[0] and im[n/2]
// are taken as 0.
SORVANTA_VECTOR_CLONES void joinSpectrum(const double* __restrict re, const double* __restrict im,
                                         const double* __restrict c, const double* __restrict s,
                                         int half, double* __restrict zr, double* __restrict zi) {
    // Bin 0 pairs with bin n/2, both without imaginary parts.
    double evenR = re[0] + re[half];
    double dR = re[0] - re[half];
    zr[0] = evenR - dR * s[0];
    zi[0] = dR * c[0];
    for (int k = 1; k < half; ++k) {
        double xr = re[k], xi = im[k];
        double yr = re[half - k], yi = -im[half - k]; // X[n/2 - k], conjugated
        double evenR = xr + yr, evenI = xi + yi;
        double dR = xr - yr, dI = xi - yi;
        // odd = d * e^(+2 pi i k / n); Z = even + i * odd
        double oddR = dR * c[k] - dI * s[k];
        double oddI = dR * s[k] + dI * c[k];
        zr[k] = evenR - oddI;
        zi[k] = evenI + oddR;
    }
}

} // namespace

RealFft::RealFft(int n)
    : m_n(n), m_half(n / 2), m_cos(n / 2 + 1), m_sin(n / 2 + 1), m_zr(n / 2), m_zi(n / 2),
      m_naturalRe(n / 2), m_naturalIm(n / 2) {
    for (int k = 0; k <= n / 2; ++k) {
        m_cos[k] = std::cos(2.0 * kPi * k / n);
        m_sin[k] = std::sin(2.0 * kPi * k / n);
    }
}

SORVANTA_VECTOR_CLONES void RealFft::Forward(const double* x, double* re, double* im) {
    int half = m_n / 2;
    // Filled in the plan's bit-reversed order, reading where the data lie.
    for (int slot = 0; slot < half; ++slot) {
        int m = m_half.Reversed(slot);
        m_zr[slot] = x[2 * m];
        m_zi[slot] = x[2 * m + 1];
    }
    m_half.ForwardReordered(m_zr.data(), m_zi.data());
    splitSpectrum(m_zr.data(), m_zi.data(), m_cos.data(), m_sin.data(), half, re, im);
}

SORVANTA_VECTOR_CLONES void RealFft::Inverse(const double* re, const double* im, double* x) {
    int half = m_n / 2;
    joinSpectrum(re, im, m_cos.data(), m_sin.data(), half, m_naturalRe.data(), m_naturalIm.data());
    for (int slot = 0; slot < half; ++slot) {
        int k = m_half.Reversed(slot);
        m_zr[slot] = m_naturalRe[k];
        m_zi[slot] = m_naturalIm[k];
    }
    m_half.InverseReordered(m_zr.data(), m_zi.data());
    for (int m = 0; m < half; ++m) {
        x[2 * m] = m_zr[m];
        x[2 * m + 1] = m_zi[m];
    }
}
