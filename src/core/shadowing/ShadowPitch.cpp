// Pitch per run frame for the shadowing comparison: low-pass and decimate to about 8 kHz,
// then the cumulative mean normalised difference of a 25 ms window around each frame centre.
#include "core/shadowing/ShadowPitch.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/MathConstants.h"

namespace {

const double kCutoffHz = 1000.0;
const int kTargetRate = 8000;
const double kWindowSeconds = 0.025;
// A lag whose normalised difference falls below this is a period. When none does (noise or
// reverberation over the voice, a breathy end), the deepest dip below kFallbackThreshold is a
// candidate, taken when a neighbouring frame's pitch lies within kFallbackSemitones of it: it
// continues a voice, where a lone fricative's dip would not.
const double kPeriodThreshold = 0.2;
const double kFallbackThreshold = 0.35;
const double kFallbackSemitones = 3.0;

struct Decimated {
    std::vector<double> x;
    int factor = 1;
    double rate = 0.0;
};

// Hamming-windowed sinc low-pass at kCutoffHz, about 3 ms long, summing to 1.
std::vector<double> lowPassKernel(int sampleFreq) {
    int half = std::max(1, sampleFreq * 3 / 2000);
    double fc = kCutoffHz / sampleFreq;
    std::vector<double> kernel(2 * half + 1);
    double sum = 0.0;
    for (int k = -half; k <= half; ++k) {
        double sinc = k == 0 ? 2.0 * fc : std::sin(2.0 * kPi * fc * k) / (kPi * k);
        double window = 0.54 + 0.46 * std::cos(kPi * k / half);
        kernel[k + half] = sinc * window;
        sum += kernel[k + half];
    }
    for (double& tap : kernel) {
        tap /= sum;
    }
    return kernel;
}

Decimated decimate(const double* samples, long long length, int sampleFreq) {
    Decimated out;
    out.factor = std::max(1, sampleFreq / kTargetRate);
    out.rate = static_cast<double>(sampleFreq) / out.factor;
    std::vector<double> kernel = lowPassKernel(sampleFreq);
    long long half = static_cast<long long>(kernel.size() / 2);
    out.x.resize(static_cast<size_t>(length / out.factor));
    for (size_t n = 0; n < out.x.size(); ++n) {
        long long centre = static_cast<long long>(n) * out.factor;
        long long from = std::max(0LL, centre - half);
        long long to = std::min(length - 1, centre + half);
        double sum = 0.0;
        for (long long s = from; s <= to; ++s) {
            sum += kernel[static_cast<size_t>(s - centre + half)] * samples[s];
        }
        out.x[n] = sum;
    }
    return out;
}

// Cumulative mean normalised difference d'(tau), tau = 0 ... tauMax, of x[start ...].
void normalisedDifference(const double* x, int window, int tauMax, std::vector<double>& cmnd) {
    cmnd.assign(static_cast<size_t>(tauMax) + 1, 1.0);
    double running = 0.0;
    for (int tau = 1; tau <= tauMax; ++tau) {
        double d = 0.0;
        for (int j = 0; j < window; ++j) {
            double diff = x[j] - x[j + tau];
            d += diff * diff;
        }
        running += d;
        cmnd[tau] = running > 0.0 ? d * tau / running : 1.0;
    }
}

// The lag of the deepest dip from tauMin on, or tauMax when there it lies at or above the
// fallback threshold.
int deepestDip(const std::vector<double>& cmnd, int tauMin, int tauMax) {
    int best = tauMin;
    for (int tau = tauMin + 1; tau < tauMax; ++tau) {
        if (cmnd[tau] < cmnd[best]) {
            best = tau;
        }
    }
    return cmnd[best] < kFallbackThreshold ? best : tauMax;
}

// The first dip below the threshold from tauMin on (else, with fallback, the deepest dip
// below the fallback threshold), followed down to its minimum and refined by a parabola
// through its neighbours; 0 when there is none.
double periodOf(const std::vector<double>& cmnd, int tauMin, int tauMax, bool fallback) {
    int tau = tauMin;
    while (tau < tauMax && cmnd[tau] >= kPeriodThreshold) {
        ++tau;
    }
    if (tau >= tauMax && fallback) {
        tau = deepestDip(cmnd, tauMin, tauMax);
    }
    if (tau >= tauMax) {
        return 0.0;
    }
    while (tau + 1 < tauMax && cmnd[tau + 1] < cmnd[tau]) {
        ++tau;
    }
    double left = cmnd[tau - 1];
    double right = cmnd[tau + 1];
    double curvature = left - 2.0 * cmnd[tau] + right;
    double shift = curvature > 0.0 ? 0.5 * (left - right) / curvature : 0.0;
    return tau + std::clamp(shift, -0.5, 0.5);
}

bool near(double a, double b) {
    return a > 0.0 && b > 0.0 && std::fabs(12.0 * std::log2(a / b)) <= kFallbackSemitones;
}

// Takes the candidates that continue a pitch, sweeping forwards and then backwards so that a
// run of them grows from either end.
void acceptContinuations(std::vector<double>& pitch, const std::vector<double>& candidate) {
    const int frames = static_cast<int>(pitch.size());
    for (int f = 1; f < frames; ++f) {
        if (pitch[f] == 0.0 && near(candidate[f], pitch[f - 1])) {
            pitch[f] = candidate[f];
        }
    }
    for (int f = frames - 2; f >= 0; --f) {
        if (pitch[f] == 0.0 && near(candidate[f], pitch[f + 1])) {
            pitch[f] = candidate[f];
        }
    }
}

} // namespace

std::vector<double> EstimateShadowPitch(const double* samples, long long length, int sampleFreq,
                                        const PitchFrames& frames) {
    if (frames.count < 1 || frames.interval < 1 || frames.frameLength < 1 || sampleFreq < 4000 ||
        samples == nullptr || length < 1) {
        return {};
    }
    Decimated low = decimate(samples, length, sampleFreq);
    int tauMin = std::max(2, static_cast<int>(low.rate / kShadowPitchHighHz));
    int tauMax = static_cast<int>(std::ceil(low.rate / kShadowPitchLowHz));
    int window = static_cast<int>(std::lround(kWindowSeconds * low.rate));
    long long reach = window + tauMax;
    std::vector<double> pitch(static_cast<size_t>(frames.count), 0.0);
    std::vector<double> candidate(pitch.size(), 0.0);
    std::vector<double> cmnd;
    for (int f = 0; f < frames.count; ++f) {
        long long centre =
            (static_cast<long long>(f) * frames.interval + frames.frameLength / 2) / low.factor;
        long long start = centre - reach / 2;
        if (start < 0 || start + reach >= static_cast<long long>(low.x.size())) {
            continue;
        }
        normalisedDifference(low.x.data() + start, window, tauMax, cmnd);
        double period = periodOf(cmnd, tauMin, tauMax, false);
        if (period > 0.0) {
            pitch[static_cast<size_t>(f)] = low.rate / period;
        } else if ((period = periodOf(cmnd, tauMin, tauMax, true)) > 0.0) {
            candidate[static_cast<size_t>(f)] = low.rate / period;
        }
    }
    acceptContinuations(pitch, candidate);
    return pitch;
}
