// Real-input transforms by packing even and odd samples into one half-length complex FFT.
#include "core/analysis/RealFft.h"

#include <cmath>

#include "core/analysis/VectorClones.h"

namespace {
const double kPi = 3.14159265358979323846;
}

RealFft::RealFft(int n)
    : m_n(n), m_half(n / 2), m_cos(n / 2 + 1), m_sin(n / 2 + 1), m_zr(n / 2), m_zi(n / 2) {
    for (int k = 0; k <= n / 2; ++k) {
        m_cos[k] = std::cos(2.0 * kPi * k / n);
        m_sin[k] = std::sin(2.0 * kPi * k / n);
    }
}

SORVANTA_VECTOR_CLONES void RealFft::forward(const double* x, double* re, double* im) {
    int half = m_n / 2;
    // Filled in the plan's bit-reversed order, reading where the data lie.
    for (int slot = 0; slot < half; ++slot) {
        int m = m_half.reversed(slot);
        m_zr[slot] = x[2 * m];
        m_zi[slot] = x[2 * m + 1];
    }
    m_half.forwardReordered(m_zr.data(), m_zi.data());
    // X[k] = E[k] + e^(-2 pi i k / n) O[k], E and O the spectra of the even and odd samples.
    for (int k = 0; k <= half; ++k) {
        int a = k == half ? 0 : k;
        int b = k == 0 ? 0 : half - k;
        double evenR = 0.5 * (m_zr[a] + m_zr[b]);
        double evenI = 0.5 * (m_zi[a] - m_zi[b]);
        double oddR = 0.5 * (m_zi[a] + m_zi[b]);
        double oddI = -0.5 * (m_zr[a] - m_zr[b]);
        re[k] = evenR + m_cos[k] * oddR + m_sin[k] * oddI;
        im[k] = evenI + m_cos[k] * oddI - m_sin[k] * oddR;
    }
}

SORVANTA_VECTOR_CLONES void RealFft::inverse(const double* re, const double* im, double* x) {
    int half = m_n / 2;
    for (int slot = 0; slot < half; ++slot) {
        int k = m_half.reversed(slot);
        double xr = re[k];
        double xi = k == 0 ? 0.0 : im[k];
        double yr = re[half - k]; // X[n/2 - k], conjugated below
        double yi = k == 0 ? 0.0 : -im[half - k];
        double evenR = xr + yr, evenI = xi + yi;
        double dR = xr - yr, dI = xi - yi;
        // odd = d * e^(+2 pi i k / n); Z = even + i * odd
        double oddR = dR * m_cos[k] - dI * m_sin[k];
        double oddI = dR * m_sin[k] + dI * m_cos[k];
        m_zr[slot] = evenR - oddI;
        m_zi[slot] = evenI + oddR;
    }
    m_half.inverseReordered(m_zr.data(), m_zi.data());
    for (int m = 0; m < half; ++m) {
        x[2 * m] = m_zr[m];
        x[2 * m + 1] = m_zi[m];
    }
}
