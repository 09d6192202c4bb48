// widebandFrame, the reference run frame and slice and the level maps, step by step as the
// analysis is defined: every transform through fft(), phases through atan, the gain through
// cos/sin, the levels through powerPairToDb.
#include "core/analysis/WidebandReference.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FftPrimitives.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"

namespace {

// kMaxN caps n for s_power, s_phase and each row of s_rows; kMaxShort caps shortSize and the
// number of rows in s_rows. widebandFrame checks both before touching any scratch.
const int kMaxN = 32768;
const int kMaxShort = 64;

// Static scratch shared by every call (hence not reentrant).
double s_power[kMaxN];
double s_phase[kMaxN];
double s_rows[kMaxShort * kMaxN];
double s_shortRe[kMaxShort];
double s_shortIm[kMaxShort];
double s_shortPower[kMaxShort];
double s_shortPhase[kMaxShort];

// For each position t it transforms the shortSize samples from t onwards, holding indices past the
// end at the last sample r[n - 1]. Entry b of the result goes to s_rows[b * n + t], so row b is a
// time series of n values for short bin b that widebandFrame later transforms again.
void shortTransformBank(const double* r, int n, int shortSize) {
    int half = 0;
    for (int t = 0; t < n; ++t) {
        for (int m = 0; m < shortSize; ++m) {
            s_shortRe[m] = r[std::min(t + m, n - 1)];
            s_shortIm[m] = 0.0;
        }
        fft(s_shortRe, s_shortIm, shortSize, 0);
        powerPhase(s_shortRe, s_shortIm, s_shortPower, s_shortPhase, shortSize, &half);
        for (int b = 0; b < shortSize; ++b) {
            s_rows[b * n + t] = s_shortRe[b];
        }
    }
}

// The windowed spectrum of the frame at `start` into m_re/m_im, m_power and m_phase.
void windowedFrame(CWorkMemory& work, int start) {
    // The caller must make sure start + n lies within m_span; runFrameStart and holdsFrameAt are
    // checked first. m_im is cleared because fft works in place on the re/im pair.
    int n = work.m_ssftSize;
    int half = 0;
    std::fill(work.m_im, work.m_im + n, 0.0);
    std::copy(work.m_span + start, work.m_span + start + n, work.m_re);
    applyWindow(work.m_re, n);
    fft(work.m_re, work.m_im, n, 0);
    powerPhase(work.m_re, work.m_im, work.m_power, work.m_phase, n, &half);
}

} // namespace

int widebandFrame(const double* x, int n, int shortSize, int bandLow, int bandHigh, double q,
                  double* re, double* im, double* wide) {
    // If bandLow > bandHigh the band loop never runs and wide stays all zero.
    if (n > kMaxN || shortSize > kMaxShort || bandLow < 0 || bandHigh >= shortSize) {
        return 0;
    }
    int half = 0;
    // Clearing wide first lets the band loop add into it and leaves the upper half zero on the
    // early return.
    std::fill(wide, wide + n, 0.0);
    std::copy(x, x + n, re);
    std::fill(im, im + n, 0.0);
    auto range = std::minmax_element(x, x + n);
    // Example: samples between -2.0 and 2.0 span 4.0, so the frame is marked -1.0 and re keeps a
    // plain copy of x with im zero.
    if (*range.second - *range.first < 5.0) {
        std::fill(wide, wide + n / 2, -1.0);
        return n / 2;
    }
    applyWindow(re, n);
    fft(re, im, n, 0);
    powerPhase(re, im, s_power, s_phase, n, &half);
    // The peak skips bin 0 and the upper half of the spectrum.
    double peak = 0.0;
    for (int k = 1; k < n / 2; ++k) {
        peak = std::max(peak, s_power[k]);
    }
    // gain = sqrt(P / (P + q·peak)) lies between 0 and 1. Example: q 0.01, peak 100 gives noise 1,
    // so a bin of power 1 gets gain about 0.707 and one of power 100 about 0.995. Zeroing bin 0
    // gives it gain 0 whenever noise is positive.
    double noise = q * peak;
    s_power[0] = 0.0;
    for (int k = 0; k < n; ++k) {
        double gain = std::sqrt(s_power[k] / (s_power[k] + noise));
        re[k] = gain * std::cos(s_phase[k]);
        im[k] = gain * std::sin(s_phase[k]);
    }
    // The spectrum now has magnitude gain and the original phase; this call uses flag 1 where the
    // others pass 0, and shortTransformBank reads its result from re.
    fft(re, im, n, 1);
    shortTransformBank(re, n, shortSize);
    for (int b = bandLow; b <= bandHigh; ++b) {
        std::copy(s_rows + b * n, s_rows + (b + 1) * n, re);
        std::fill(im, im + n, 0.0);
        applyWindow(re, n);
        fft(re, im, n, 0);
        powerPhase(re, im, s_power, s_phase, n, &half);
        s_power[0] = 0.0;
        // Each band row is windowed and transformed, and its power is added to wide with bin 0
        // dropped; band 0 counts half.
        double weight = b == 0 ? 0.5 : 1.0;
        for (int k = 0; k < n; ++k) {
            wide[k] += weight * s_power[k];
        }
    }
    return n / 2;
}

int ReferenceRunFrame(CWorkMemory& work, int frame, double q) {
    // A negative start means the frame is not held; status 1 leaves the maps untouched.
    long long start = work.runFrameStart(frame);
    if (start < 0) {
        return 1;
    }
    int n = work.m_ssftSize;
    int half = n / 2;
    windowedFrame(work, static_cast<int>(start));
    // widebandFrame works in static scratch for its powers, so m_power from windowedFrame
    // survives. m_re and m_im are left with widebandFrame's last band.
    widebandFrame(work.m_span + start, n, work.m_shortSize, work.m_bandLow, work.m_bandHigh, q,
                  work.m_re, work.m_im, work.m_wide);
    work.m_wide[0] = 0.0;
    work.m_power[0] = 0.0;
    // The maps are frame-major with half entries per frame. Example: frame 3, n 1024 puts the row
    // at entry 1536; long long keeps the product from overflowing.
    long long row = static_cast<long long>(frame) * half;
    std::copy(work.m_power, work.m_power + half, work.m_winPowerMap + row);
    std::copy(work.m_wide, work.m_wide + half, work.m_widePowerMap + row);
    return 0;
}

int ReferenceAnalyzeAllFrames(CWorkMemory& work, double q) {
    return AnalyzeAllFramesWith(work, q, ReferenceRunFrame);
}

int ReferenceAnalyzeSlice(CWorkMemory& work, int start, double q) {
    if (!work.holdsFrameAt(start)) {
        return 1;
    }
    int n = work.m_ssftSize;
    int half = n / 2;
    windowedFrame(work, start);
    // The slice uses the first row of each power map as its buffer before converting both to dB.
    std::copy(work.m_power, work.m_power + half, work.m_winPowerMap);
    widebandFrame(work.m_span + start, n, work.m_shortSize, work.m_bandLow, work.m_bandHigh, q,
                  work.m_re, work.m_im, work.m_wide);
    work.m_wide[0] = 0.0;
    std::copy(work.m_wide, work.m_wide + half, work.m_widePowerMap);
    powerPairToDb(work.m_winPowerMap, work.m_winSliceDb, work.m_widePowerMap, work.m_wideSliceDb,
                  half);
    return 0;
}

void ReferenceFinishMaps(CWorkMemory& work) {
    if (work.m_repeatTimes < 1 || work.m_winPowerMap == nullptr) {
        return;
    }
    int half = work.m_ssftSize / 2;
    // Entries of the whole map, m_repeatTimes rows of half each. Example: n 1024, 10 rows gives
    // 5120.
    int size = (work.m_ssftSize * work.m_repeatTimes) / 2;
    powerPairToDb(work.m_winPowerMap, work.m_winDbMap, work.m_widePowerMap, work.m_wideDbMap, size);
    alignWideDb(work.m_winDbMap, work.m_wideDbMap, work.m_repeatTimes, half);
}
