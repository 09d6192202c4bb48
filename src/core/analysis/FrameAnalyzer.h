// FrameAnalyzer: the program's per-frame path. For one frame of N samples it computes the
// Hamming-windowed power spectrum and the wideband phase-restoration spectrum with cached
// tables, one windowed transform shared by both, real-input transforms, the gain's phase
// taken as re/|X| and im/|X|, closed-form 4-point short transforms and both band spectra from
// one complex transform. Matches the plain formulation (widebandFrame) to rounding.
// Owns its scratch: not reentrant per object; allocates nothing per frame.
#pragma once

#include <vector>

#include "core/analysis/FftPlan.h"
#include "core/analysis/RealFft.h"

class FrameAnalyzer {
public:
    // n: power of two in 4 ... 32768. Null when the tables cannot be allocated.
    static FrameAnalyzer* Create(int n);
    explicit FrameAnalyzer(int n); // throws std::bad_alloc

    int size() const { return m_n; }

    // x[N] (in): the frame. q: noise parameter.
    // power[N/2] (out): re^2 + im^2 of the 1/N-scaled windowed transform, bins 0 ... N/2-1.
    // wide[N/2] (out): wideband spectrum, wide[0] = 0; -1.0 everywhere when the frame's
    // samples span less than 5.0. Neither output may alias x.
    void Analyze(const double* x, double q, double* power, double* wide);

private:
    void WindowedSpectrum(const double* x);
    void RestoreSignal(const double* power, double noise);
    void BandSpectra(double* wide);

    int m_n;
    RealFft m_real;
    FftPlan m_full;
    std::vector<double> m_window;     // Hamming as applyWindow computes it, over N
    std::vector<double> m_bandWindow; // Hamming over 4N
    std::vector<double> m_frame;      // windowed frame, then restored signal (n)
    std::vector<double> m_specRe;     // windowed spectrum, then gain spectrum (n/2 + 1)
    std::vector<double> m_specIm;
    std::vector<double> m_rowRe; // windowed band rows 0 and 1 (n)
    std::vector<double> m_rowIm;
    std::vector<double> m_bandRe; // the rows in bit-reversed order, then their transform
    std::vector<double> m_bandIm;
};
