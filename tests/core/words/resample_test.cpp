// The 16 kHz copy: lengths, a tone's frequency and level kept, a tone above the new Nyquist
// frequency removed rather than folded back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/wave/Resample.h"

namespace {

std::vector<std::int16_t> tone(double hz, int rate, double seconds, double amplitude) {
    std::vector<std::int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
    return s;
}

// Root-mean-square difference from the ideal tone, away from the ends, relative to full scale.
double errorAgainstTone(const std::vector<std::int16_t>& s, double hz, int rate, double amplitude) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = rate / 10; i + rate / 10 < s.size(); ++i, ++n) {
        const double ideal = amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate);
        sum += (s[i] - ideal) * (s[i] - ideal);
    }
    return std::sqrt(sum / n) / 32767;
}

double rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (const std::int16_t v : s)
        sum += double(v) * v;
    return std::sqrt(sum / s.size()) / 32767;
}

TEST(Resample, KeepsAToneAtEveryUsualRate) {
    for (const int rate : {8000, 22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const std::vector<std::int16_t> in = tone(440.0, rate, 1.0, 0.5);
        const std::vector<std::int16_t> out = ResampleMono(in.data(), in.size(), rate, 16000);
        EXPECT_EQ(out.size(), 16000u);
        EXPECT_LT(errorAgainstTone(out, 440.0, 16000, 0.5), 0.002);
    }
}

TEST(Resample, RemovesWhatTheNewRateCannotHold) {
    // 11 kHz would fold back to 5 kHz at 16 kHz; it must be gone instead.
    const std::vector<std::int16_t> in = tone(11000.0, 44100, 1.0, 0.5);
    const std::vector<std::int16_t> out = ResampleMono(in.data(), in.size(), 44100, 16000);
    EXPECT_LT(rms(out), 0.01 * rms(in));
}

TEST(Resample, EqualRatesCopyAndNothingGivesNothing) {
    const std::vector<std::int16_t> in = {1, -2, 3, 32767, -32768};
    EXPECT_EQ(ResampleMono(in.data(), in.size(), 16000, 16000), in);
    EXPECT_TRUE(ResampleMono(nullptr, 0, 44100, 16000).empty());
}

} // namespace
