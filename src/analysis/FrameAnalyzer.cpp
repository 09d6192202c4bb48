// The fast per-frame analysis: windowed spectrum, gain with kept phase, restored signal,
// short-transform rows 0 and 1 and their spectra.
#include "analysis/FrameAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

const double kPi = 3.14159265358979323846;
const double kFlatSpread = 5.0;       // frames spanning less are marked, not analysed
const double kPhaselessPower = 1e-16; // bins at or below keep phase 0

double spread(const double* x, int n) {
    auto range = std::minmax_element(x, x + n);
    return *range.second - *range.first;
}

} // namespace

FrameAnalyzer* FrameAnalyzer::create(int n) {
    try {
        return new FrameAnalyzer(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

FrameAnalyzer::FrameAnalyzer(int n)
    : m_n(n), m_real(n), m_full(n), m_window(n), m_frame(n), m_specRe(n / 2 + 1),
      m_specIm(n / 2 + 1), m_bandRe(n), m_bandIm(n) {
    for (int i = 0; i < n; ++i) {
        m_window[i] = 0.54 - 0.46 * std::cos(2.0 * kPi * i / (n - 1));
    }
}

void FrameAnalyzer::analyze(const double* x, double q, double* power, double* wide) {
    int half = m_n / 2;
    windowedSpectrum(x);
    for (int k = 0; k < half; ++k) {
        power[k] = m_specRe[k] * m_specRe[k] + m_specIm[k] * m_specIm[k];
    }
    if (spread(x, m_n) < kFlatSpread) {
        std::fill(wide, wide + half, -1.0);
        return;
    }
    restoreSignal(q);
    bandSpectra(wide);
}

void FrameAnalyzer::windowedSpectrum(const double* x) {
    for (int i = 0; i < m_n; ++i) {
        m_frame[i] = x[i] * m_window[i];
    }
    m_real.forward(m_frame.data(), m_specRe.data(), m_specIm.data());
    const double scale = 1.0 / m_n; // exact: n is a power of two
    for (int k = 0; k <= m_n / 2; ++k) {
        m_specRe[k] *= scale;
        m_specIm[k] *= scale;
    }
}

// Every bin's magnitude becomes sqrt(P / (P + s)), s = q * the largest power of bins
// 1 ... N/2-1; its phase stays; bin 0 becomes 0. The inverse gives the restored signal.
void FrameAnalyzer::restoreSignal(double q) {
    int half = m_n / 2;
    double* power = m_frame.data(); // the windowed frame is no longer needed
    for (int k = 0; k <= half; ++k) {
        power[k] = m_specRe[k] * m_specRe[k] + m_specIm[k] * m_specIm[k];
    }
    double noise = q * *std::max_element(power + 1, power + std::max(half, 2));
    // gain * (re, im) / |X| with gain = sqrt(p / (p + s)) and |X| = sqrt(p)
    for (int k = 1; k <= half; ++k) {
        double factor = 1.0 / std::sqrt(power[k] + noise);
        m_specRe[k] *= factor;
        m_specIm[k] *= factor;
    }
    m_specRe[0] = 0.0;
    m_specIm[0] = 0.0;
    // Bins too weak for a phase keep phase 0: the gain alone. Rare, so a second pass.
    for (int k = 0; k <= half; ++k) {
        if (power[k] <= kPhaselessPower) {
            double gainPower = k == 0 ? 0.0 : power[k];
            m_specRe[k] = std::sqrt(gainPower / (gainPower + noise));
            m_specIm[k] = 0.0;
        }
    }
    m_real.inverse(m_specRe.data(), m_specIm.data(), m_frame.data());
}

// Rows 0 and 1 of the 4-point short transforms at every position (the last positions repeat
// the final sample), windowed, go through one complex transform as real and imaginary part;
// wide[k] = 0.5 |row 0 spectrum|^2 + |row 1 spectrum|^2, bin 0 left out.
void FrameAnalyzer::bandSpectra(double* wide) {
    const double* r = m_frame.data();
    int last = m_n - 1;
    for (int slot = 0; slot < m_n; ++slot) {
        int t = m_full.reversed(slot);
        double r0 = r[t];
        double r1 = r[std::min(t + 1, last)];
        double r2 = r[std::min(t + 2, last)];
        double r3 = r[std::min(t + 3, last)];
        m_bandRe[slot] = ((r0 + r2) + (r1 + r3)) / 4.0 * m_window[t];
        m_bandIm[slot] = (r0 - r2) / 4.0 * m_window[t];
    }
    m_full.forwardReordered(m_bandRe.data(), m_bandIm.data());
    int half = m_n / 2;
    const double scale = 1.0 / m_n;
    wide[0] = 0.0;
    for (int k = 1; k < half; ++k) {
        double zr = m_bandRe[k] * scale, zi = m_bandIm[k] * scale;
        double yr = m_bandRe[m_n - k] * scale, yi = m_bandIm[m_n - k] * scale;
        double aR = 0.5 * (zr + yr), aI = 0.5 * (zi - yi);
        double bR = 0.5 * (zi + yi), bI = 0.5 * (yr - zr);
        double row0Power = aR * aR + aI * aI;
        double row1Power = bR * bR + bI * bI;
        wide[k] = 0.5 * row0Power + row1Power;
    }
}
