// Windowed power spectra on the frame grid, read at fixed frequencies by linear
// interpolation between the transform's bins.
#include "core/shadowing/ShadowSpectrum.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/MathConstants.h"

#include "core/analysis/RealFft.h"

namespace {

// The smallest power of two, starting from 4, that is not below n. Example: 1103 gives 2048.
int powerOfTwoAtLeast(int n) {
    int size = 4;
    while (size < n) {
        size *= 2;
    }
    return size;
}

} // namespace

std::vector<float> FrameSpectra(const double* samples, long long length, int sampleFreq,
                                const PitchFrames& frames) {
    if (frames.count < 1 || frames.interval < 1 || sampleFreq < 1 || samples == nullptr) {
        return {};
    }
    // At 44100 Hz, 0.025 s rounds to 1103 samples. The window is at least 4, so window - 1 in the
    // taper is never zero.
    const int window =
        std::max(4, static_cast<int>(std::lround(kShadowSpectrumSeconds * sampleFreq)));
    const int size = powerOfTwoAtLeast(window);
    const int half = size / 2;
    std::vector<double> taper(static_cast<size_t>(window));
    for (int t = 0; t < window; ++t) {
        taper[t] = 0.54 - 0.46 * std::cos(2.0 * kPi * t / (window - 1));
    }
    RealFft transform(size);
    std::vector<double> x(static_cast<size_t>(size));
    std::vector<double> re(static_cast<size_t>(half + 1));
    std::vector<double> im(static_cast<size_t>(half + 1));
    std::vector<float> spectra(static_cast<size_t>(frames.count) * kShadowSpectrumBins, 0.0f);
    // Hz per transform bin. Example: 44100 / 2048 is about 21.5 Hz.
    const double binHz = static_cast<double>(sampleFreq) / size;
    for (int f = 0; f < frames.count; ++f) {
        // The window is centred on the frame's centre f * interval + frameLength / 2. Samples
        // before 0 or past length stay zero, and so does the padding from window up to size.
        long long start =
            static_cast<long long>(f) * frames.interval + frames.frameLength / 2 - window / 2;
        std::fill(x.begin(), x.end(), 0.0);
        for (int t = 0; t < window; ++t) {
            long long s = start + t;
            if (s >= 0 && s < length) {
                x[t] = samples[s] * taper[t];
            }
        }
        transform.Forward(x.data(), re.data(), im.data());
        float* out = spectra.data() + static_cast<size_t>(f) * kShadowSpectrumBins;
        for (int b = 0; b < kShadowSpectrumBins; ++b) {
            // The grid frequency b * 32 Hz is located in transform bins, and the power is
            // interpolated between bins k and k + 1. Example: b = 10 gives 320 / 21.5 ≈ 14.9,
            // which lies between bins 14 and 15 with share ≈ 0.9. Stopping at k >= half keeps k +
            // 1 within re and im and leaves the higher bins at 0.
            double position = b * kShadowSpectrumStepHz / binHz;
            int k = static_cast<int>(position);
            if (k >= half) {
                break;
            }
            double share = position - k;
            double lower = re[k] * re[k] + im[k] * im[k];
            double upper = re[k + 1] * re[k + 1] + im[k + 1] * im[k + 1];
            out[b] = static_cast<float>(lower + share * (upper - lower));
        }
    }
    return spectra;
}
