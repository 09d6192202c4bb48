// The frame-grid pitch: harmonic tones of known pitch at both analysis rates, a real
// sawtooth, silence and noise, and refused arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "core/analysis/MathConstants.h"
#include "core/shadowing/ShadowPitch.h"
#include "core/shadowing/ShadowTrack.h"
#include "core/wave/CWavPara.h"

namespace {

// Five harmonics falling 6 dB an octave, one second long.
std::vector<double> harmonicTone(double f0, int sampleFreq) {
    // The signal is one second long: sampleFreq samples.
    std::vector<double> x(static_cast<size_t>(sampleFreq));
    for (size_t n = 0; n < x.size(); ++n) {
        double t = static_cast<double>(n) / sampleFreq;
        for (int h = 1; h <= 5; ++h) {
            // An amplitude of 3000 / h halves with each doubling of the harmonic number, about -6
            // dB per octave. The phase offset h keeps the harmonics from all starting at zero
            // together.
            x[n] += 3000.0 / h * std::sin(2.0 * kPi * h * f0 * t + h);
        }
    }
    return x;
}

PitchFrames gridFor(int sampleFreq, long long length) {
    int n = FrameLengthForRate(sampleFreq);
    // The fields are frame count, step and window length, in that order. The window length depends
    // on the rate, so the expected size is worked out the same way the estimator is called.
    return {FrameCountFor(static_cast<int>(length), n, kFrameInterval), kFrameInterval, n};
}

// The frames whose window lies inside the signal: all but a few at each end.
std::vector<double> innerFrames(const std::vector<double>& pitch) {
    return std::vector<double>(pitch.begin() + 3, pitch.end() - 3);
}

TEST(ShadowPitch, HarmonicTonesAtBothRates) {
    for (int rate : {44100, 16000}) {
        for (double f0 : {65.0, 98.0, 147.0, 220.0, 330.0, 480.0}) {
            std::vector<double> x = harmonicTone(f0, rate);
            std::vector<double> pitch = EstimateShadowPitch(
                x.data(), static_cast<long long>(x.size()), rate, gridFor(rate, x.size()));
            ASSERT_EQ(pitch.size(), static_cast<size_t>(gridFor(rate, x.size()).count));
            for (double hz : innerFrames(pitch)) {
                // The tolerance is 0.5 % of f0: ±0.325 Hz at 65 Hz and ±2.4 Hz at 480 Hz.
                EXPECT_NEAR(hz, f0, f0 * 0.005) << rate << " Hz, " << f0;
            }
        }
    }
}

TEST(ShadowPitch, OutsideTheRangeHasNoPitch) {
    for (double f0 : {40.0, 900.0}) {
        std::vector<double> x(44100);
        for (size_t n = 0; n < x.size(); ++n) {
            x[n] = 3000.0 * std::sin(2.0 * kPi * f0 * n / 44100);
        }
        std::vector<double> pitch =
            EstimateShadowPitch(x.data(), 44100, 44100, gridFor(44100, 44100));
        for (double hz : innerFrames(pitch)) {
            // Either no pitch or, for 900 Hz, never a sub-multiple in the voice range.
            EXPECT_TRUE(hz == 0.0 || (hz >= kShadowPitchLowHz && hz <= kShadowPitchHighHz &&
                                      std::fabs(900.0 / hz - std::round(900.0 / hz)) < 0.02))
                << f0 << ": " << hz;
        }
    }
}

TEST(ShadowPitch, SilenceAndNoiseHaveNoPitch) {
    std::vector<double> silence(44100, 0.0);
    std::vector<double> noise(44100);
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(7);
    std::normal_distribution<double> gauss(0.0, 3000.0);
    for (double& sample : noise) {
        sample = gauss(random);
    }
    for (const std::vector<double>& x : {silence, noise}) {
        std::vector<double> pitch =
            EstimateShadowPitch(x.data(), 44100, 44100, gridFor(44100, 44100));
        long pitched = std::count_if(pitch.begin(), pitch.end(), [](double hz) { return hz > 0; });
        // At most one frame in twenty may carry a pitch, using integer division of the frame
        // count.
        EXPECT_LE(pitched, static_cast<long>(pitch.size() / 20));
    }
}

TEST(ShadowPitch, RefusedArguments) {
    std::vector<double> x(8192, 1.0);
    // Four frames 512 apart with windows of 4096 need 3 * 512 + 4096 = 5632 samples, which fit
    // within 8192.
    PitchFrames good{4, 512, 4096};
    // Each bad argument returns an empty vector rather than frames of 0. This keeps a refused call
    // distinct from silence.
    EXPECT_TRUE(EstimateShadowPitch(nullptr, 8192, 44100, good).empty());
    EXPECT_TRUE(EstimateShadowPitch(x.data(), 0, 44100, good).empty());
    EXPECT_TRUE(EstimateShadowPitch(x.data(), 8192, 3999, good).empty());
    EXPECT_TRUE(EstimateShadowPitch(x.data(), 8192, 44100, {0, 512, 4096}).empty());
    EXPECT_TRUE(EstimateShadowPitch(x.data(), 8192, 44100, {4, 0, 4096}).empty());
    EXPECT_TRUE(EstimateShadowPitch(x.data(), 8192, 44100, {4, 512, 0}).empty());
    // Frames beyond the samples get no pitch rather than a read past the end.
    std::vector<double> pitch = EstimateShadowPitch(x.data(), 8192, 44100, {40, 512, 4096});
    EXPECT_EQ(pitch.size(), 40u);
    EXPECT_DOUBLE_EQ(pitch.back(), 0.0);
}

TEST(ShadowPitch, RealSawtoothThroughTheWorkMemory) {
    CWavPara wave;
    CWorkMemory work;
    // SORVANTA_TEST_DATA is a path supplied to the build. A return value of 0 from read is
    // required before going on.
    ASSERT_EQ(wave.read((std::string(SORVANTA_TEST_DATA) + "/saw_220.wav").c_str()), 0);
    ASSERT_EQ(ApplyLoadDefaults(wave, work), kLoadDone);
    // No run is needed: the tracks come from the loaded samples.
    ShadowTrack track = ShadowTrackOf(work, wave.m_sampleFreq);
    // One pitch per work-memory frame: m_repeatTimes of them.
    ASSERT_EQ(track.pitchHz.size(), static_cast<size_t>(work.m_repeatTimes));
    ASSERT_TRUE(track.usable());
    for (double hz : innerFrames(track.pitchHz)) {
        // A tolerance of 1.1 Hz is 0.5 % of 220 Hz.
        EXPECT_NEAR(hz, 220.0, 1.1);
    }
    // A default work memory yields an empty pitch track.
    EXPECT_TRUE(ShadowTrackOf(CWorkMemory{}, 44100).pitchHz.empty());
}

} // namespace
