// The fast per-frame analysis: windowed spectrum, gain with kept phase, restored signal,
// short-transform rows 0 and 1 and their spectra.
#include "core/analysis/FrameAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/analysis/MathConstants.h"
#include "core/analysis/VectorClones.h"

namespace {

const double kFlatSpread = 5.0;       // frames spanning less are marked, not analysed
const double kPhaselessPower = 1e-16; // bins at or below keep phase 0

// Largest and smallest of x[0 ... n-1] (n >= 1); four running pairs keep the comparisons
// independent of each other.
void extremes(const double* x, int n, double* smallest, double* largest) {
    double lo[4] = {x[0], x[0], x[0], x[0]};
    double hi[4] = {x[0], x[0], x[0], x[0]};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int j = 0; j < 4; ++j) {
            lo[j] = x[i + j] < lo[j] ? x[i + j] : lo[j];
            hi[j] = x[i + j] > hi[j] ? x[i + j] : hi[j];
        }
    }
    for (; i < n; ++i) {
        lo[0] = std::min(lo[0], x[i]);
        hi[0] = std::max(hi[0], x[i]);
    }
    *smallest = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
    *largest = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
}

} // namespace

FrameAnalyzer* FrameAnalyzer::Create(int n) {
    try {
        return new FrameAnalyzer(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

FrameAnalyzer::FrameAnalyzer(int n)
    : m_n(n), m_real(n), m_full(n), m_window(n), m_bandWindow(n), m_frame(n), m_specRe(n / 2 + 1),
      m_specIm(n / 2 + 1), m_rowRe(n), m_rowIm(n), m_bandRe(n), m_bandIm(n) {
    // The transforms' 1/N (and the short transforms' 1/4) ride on the window: scaling by a
    // power of two is exact, so the results equal scaling afterwards bit for bit.
    for (int i = 0; i < n; ++i) {
        double w = 0.54 - 0.46 * std::cos(2.0 * kPi * i / (n - 1));
        m_window[i] = w / n;
        m_bandWindow[i] = w / (4.0 * n);
    }
}

SORVANTA_VECTOR_CLONES void FrameAnalyzer::Analyze(const double* x, double q, double* power,
                                                   double* wide) {
    int half = m_n / 2;
    WindowedSpectrum(x);
    for (int k = 0; k < half; ++k) {
        power[k] = m_specRe[k] * m_specRe[k] + m_specIm[k] * m_specIm[k];
    }
    double low = 0.0;
    double high = 0.0;
    extremes(x, m_n, &low, &high);
    if (high - low < kFlatSpread) {
        std::fill(wide, wide + half, -1.0);
        return;
    }
    double peak = 0.0; // of bins 1 ... N/2-1, at least 0
    if (half > 1) {
        extremes(power + 1, half - 1, &low, &peak);
    }
    RestoreSignal(power, q * peak);
    BandSpectra(wide);
}

SORVANTA_VECTOR_CLONES void FrameAnalyzer::WindowedSpectrum(const double* x) {
    for (int i = 0; i < m_n; ++i) {
        m_frame[i] = x[i] * m_window[i];
    }
    m_real.Forward(m_frame.data(), m_specRe.data(), m_specIm.data());
}

// Every bin's magnitude becomes sqrt(P / (P + s)) with s the noise level; its phase stays;
// bin 0 becomes 0. power[k], k < N/2, are the bins' powers. The inverse gives the restored
// signal.
SORVANTA_VECTOR_CLONES void FrameAnalyzer::RestoreSignal(const double* power, double noise) {
    int half = m_n / 2;
    // gain * (re, im) / |X| with gain = sqrt(p / (p + s)) and |X| = sqrt(p)
    for (int k = 1; k < half; ++k) {
        double factor = 1.0 / std::sqrt(power[k] + noise);
        m_specRe[k] *= factor;
        m_specIm[k] *= factor;
    }
    double nyquistPower = m_specRe[half] * m_specRe[half] + m_specIm[half] * m_specIm[half];
    double nyquistFactor = 1.0 / std::sqrt(nyquistPower + noise);
    m_specRe[half] *= nyquistFactor;
    m_specIm[half] *= nyquistFactor;
    m_specRe[0] = 0.0;
    m_specIm[0] = 0.0;
    // Bins too weak for a phase keep phase 0: the gain alone. Rare, so a second pass.
    for (int k = 1; k <= half; ++k) {
        double p = k < half ? power[k] : nyquistPower;
        if (p <= kPhaselessPower) {
            m_specRe[k] = std::sqrt(p / (p + noise));
            m_specIm[k] = 0.0;
        }
    }
    if (power[0] <= kPhaselessPower) {
        // The zeroed DC bin's gain, kept in the form of the other bins' sqrt(p / (p + noise))
        // with p = 0 (0 for a positive noise parameter).
        m_specRe[0] = std::sqrt(0.0 / noise);
    }
    m_real.Inverse(m_specRe.data(), m_specIm.data(), m_frame.data());
}

// Rows 0 and 1 of the 4-point short transforms at every position (the last positions repeat
// the final sample), windowed, go through one complex transform as real and imaginary part;
// wide[k] = 0.5 |row 0 spectrum|^2 + |row 1 spectrum|^2, bin 0 left out.
SORVANTA_VECTOR_CLONES void FrameAnalyzer::BandSpectra(double* wide) {
    const double* r = m_frame.data();
    const double* w = m_bandWindow.data();
    double* row0 = m_rowRe.data();
    double* row1 = m_rowIm.data();
    int last = m_n - 1;
    for (int t = 0; t < m_n - 3; ++t) {
        row0[t] = ((r[t] + r[t + 2]) + (r[t + 1] + r[t + 3])) * w[t];
        row1[t] = (r[t] - r[t + 2]) * w[t];
    }
    for (int t = std::max(0, m_n - 3); t < m_n; ++t) {
        double r1 = r[std::min(t + 1, last)];
        double r2 = r[std::min(t + 2, last)];
        double r3 = r[std::min(t + 3, last)];
        row0[t] = ((r[t] + r2) + (r1 + r3)) * w[t];
        row1[t] = (r[t] - r2) * w[t];
    }
    for (int slot = 0; slot < m_n; ++slot) {
        int t = m_full.Reversed(slot);
        m_bandRe[slot] = row0[t];
        m_bandIm[slot] = row1[t];
    }
    m_full.ForwardReordered(m_bandRe.data(), m_bandIm.data());
    int half = m_n / 2;
    const double* zRe = m_bandRe.data();
    const double* zIm = m_bandIm.data();
    wide[0] = 0.0;
    for (int k = 1; k < half; ++k) {
        double zr = zRe[k], zi = zIm[k];
        double yr = zRe[m_n - k], yi = zIm[m_n - k];
        double aR = 0.5 * (zr + yr), aI = 0.5 * (zi - yi);
        double bR = 0.5 * (zi + yi), bI = 0.5 * (yr - zr);
        double row0Power = aR * aR + aI * aI;
        double row1Power = bR * bR + bI * bI;
        wide[k] = 0.5 * row0Power + row1Power;
    }
}
