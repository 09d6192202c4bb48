/*
 * Resamples by summing, at each output position, the nearby input samples weighted by a
 * Blackman-windowed sinc. kernelTable samples the kernel once per call, and kernelAt interpolates
 * linearly between its entries. When downsampling, the kernel is stretched by 1/cutoff so that it
 * also low-passes, and the sum is scaled by cutoff to keep unit gain.
 */
#include "core/wave/Resample.h"

#include <cmath>

namespace {

constexpr int kZeroCrossings = 16; // of the sinc on each side, at the cut-off
constexpr int kTableSteps = 256;   // kernel values per unit of kernel argument

double sinc(double x) {
    if (x == 0.0)
        return 1.0;
    const double px = M_PI * x;
    return std::sin(px) / px;
}

// The Blackman-windowed sinc on [0, kZeroCrossings], kTableSteps values per unit, one extra.
std::vector<double> kernelTable() {
    std::vector<double> table(kZeroCrossings * kTableSteps + 2);
    for (size_t i = 0; i < table.size(); ++i) {
        const double x = double(i) / kTableSteps;
        const double w = x >= kZeroCrossings ? 0.0
                                             : 0.42 + 0.5 * std::cos(M_PI * x / kZeroCrossings) +
                                                   0.08 * std::cos(2.0 * M_PI * x / kZeroCrossings);
        table[i] = sinc(x) * w;
    }
    return table;
}

double kernelAt(const std::vector<double>& table, double x) {
    x = std::fabs(x) * kTableSteps;
    const size_t i = static_cast<size_t>(x);
    // The extra entry lets i + 1 be read up to x = kZeroCrossings; any later x lies outside the
    // kernel and gives 0.
    if (i + 1 >= table.size())
        return 0.0;
    const double f = x - double(i);
    return table[i] + f * (table[i + 1] - table[i]);
}

} // namespace

std::vector<std::int16_t> ResampleMono(const std::int16_t* samples, size_t count, int fromRate,
                                       int toRate) {
    if (fromRate == toRate)
        return std::vector<std::int16_t>(samples, samples + count);
    // E.g. 44,100 samples from 44,100 Hz to 16,000 Hz give 16,000 samples.
    const size_t outCount = static_cast<size_t>(std::llround(double(count) * toRate / fromRate));
    std::vector<std::int16_t> out(outCount);
    const std::vector<double> table = kernelTable();
    const double step = double(fromRate) / toRate;       // input samples per output sample
    // E.g. 48,000 Hz to 16,000 Hz: step 3, cutoff 1/3, so the kernel reaches 48 input samples on
    // each side. When upsampling, cutoff stays 1 and reach is 16.
    const double cutoff = step > 1.0 ? 1.0 / step : 1.0; // of the input's Nyquist frequency
    const double reach = kZeroCrossings / cutoff;        // input samples on each side
    for (size_t n = 0; n < outCount; ++n) {
        const double centre = n * step;
        const long first = static_cast<long>(std::ceil(centre - reach));
        const long last = static_cast<long>(std::floor(centre + reach));
        double sum = 0.0;
        // Taps before the first sample or past the last are skipped, which counts them as silence.
        for (long i = first < 0 ? 0 : first; i <= last && i < static_cast<long>(count); ++i)
            sum += samples[i] * kernelAt(table, (i - centre) * cutoff);
        const double value = std::round(sum * cutoff);
        // The rounded sum is clamped to the int16 range before the cast, since ringing can
        // overshoot full scale.
        out[n] = static_cast<std::int16_t>(value > 32767 ? 32767 : value < -32768 ? -32768 : value);
    }
    return out;
}
