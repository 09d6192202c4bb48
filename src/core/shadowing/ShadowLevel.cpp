// Short-window RMS levels on the frame grid.
#include "core/shadowing/ShadowLevel.h"

#include <algorithm>
#include <cmath>

std::vector<double> ShortWindowLevels(const double* samples, long long length, int sampleFreq,
                                      const PitchFrames& frames) {
    if (frames.count < 1 || frames.interval < 1 || sampleFreq < 1 || samples == nullptr) {
        return {};
    }
    // The half-window is in samples and is at least 1. At 44,100 Hz, 0.03 × 44100 / 2 = 661.5
    // rounds to 662, so each window spans about 1,324 samples.
    const long long half = std::max(1LL, std::llround(kShadowLevelSeconds * sampleFreq / 2));
    std::vector<double> meanSquare(static_cast<size_t>(frames.count), 0.0);
    for (int f = 0; f < frames.count; ++f) {
        // The centre sits on the pitch grid at f × I + N / 2. Windows near either end are cut to
        // the samples that exist, and the mean divides by the number of samples actually summed.
        long long centre = static_cast<long long>(f) * frames.interval + frames.frameLength / 2;
        long long from = std::max(0LL, centre - half);
        long long to = std::min(length, centre + half);
        double sum = 0.0;
        for (long long s = from; s < to; ++s) {
            sum += samples[s] * samples[s];
        }
        meanSquare[static_cast<size_t>(f)] = to > from ? sum / static_cast<double>(to - from) : 0.0;
    }
    double loudest = *std::max_element(meanSquare.begin(), meanSquare.end());
    std::vector<double> levelDb(meanSquare.size(), kShadowSilenceDb);
    // When every window is silent, every frame stays at kShadowSilenceDb.
    if (!(loudest > 0.0)) {
        return levelDb;
    }
    for (size_t f = 0; f < meanSquare.size(); ++f) {
        if (meanSquare[f] > 0.0) {
            // Levels are relative to the loudest frame, which comes out at 0 dB. A mean square
            // 1/100 of the loudest gives -20 dB, and nothing goes below kShadowSilenceDb.
            levelDb[f] = std::max(kShadowSilenceDb, 10.0 * std::log10(meanSquare[f] / loudest));
        }
    }
    return levelDb;
}
