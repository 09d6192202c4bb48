// Where a recording has sound: stretches split at pauses, and recordings without speech
// (digital silence, steady noise, a click).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/words/SpeechStretches.h"

namespace {

const int kRate = 16000;

// Seconds of a 200 Hz tone (amplitude > 0) or of faint noise (amplitude 0) appended.
void append(std::vector<std::int16_t>& samples, double seconds, double amplitude,
            std::mt19937& random) {
    // Every appended sample gets a uniform offset in -3 ... 3, so the pauses carry faint noise
    // rather than exact zeros, and the tone stretches carry it too.
    std::uniform_int_distribution<int> faint(-3, 3);
    // The sample count is truncated, so 0.05 s gives 800 samples, which is 5 frames of 160.
    const int count = static_cast<int>(seconds * kRate);
    for (int i = 0; i < count; ++i) {
        // The phase restarts at i = 0 on each call, so every appended stretch begins at a zero
        // crossing.
        const double tone = amplitude * 32767.0 * std::sin(2.0 * M_PI * 200.0 * i / kRate);
        samples.push_back(static_cast<std::int16_t>(std::lround(tone) + faint(random)));
    }
}

// Frames are 160 samples (10 ms at 16 kHz). The appended stretches cover frames 0 ... 49, 50 ...
// 99, 100 ... 139, 140 ... 169, 170 ... 179, 180 ... 209 and 210 ... 229. That makes 230 frames,
// or 36800 samples.
TEST(SpeechStretches, SplitsAtLongPausesAndBridgesShortOnes) {
    std::mt19937 random(7);
    std::vector<std::int16_t> s;
    append(s, 0.5, 0.0, random);
    append(s, 0.5, 0.3, random); // frames 50 ... 99
    append(s, 0.4, 0.0, random); // a long pause
    append(s, 0.3, 0.3, random); // frames 140 ... 169
    append(s, 0.1, 0.0, random); // a short pause, bridged
    append(s, 0.3, 0.1, random); // frames 180 ... 209, quieter
    append(s, 0.2, 0.0, random);
    const SpeechStretches found = FindSpeechStretches(s.data(), s.size(), kRate, 30);
    EXPECT_EQ(found.frameSamples, 160);
    ASSERT_EQ(found.stretches.size(), 2u);
    EXPECT_EQ(found.stretches[0].first, 50);
    EXPECT_EQ(found.stretches[0].last, 99);
    EXPECT_EQ(found.stretches[1].first, 140);
    EXPECT_EQ(found.stretches[1].last, 209);
    // Only frames flagged as sound are counted. The second stretch spans 70 frames (140 ... 209),
    // but its 10 bridged pause frames are not counted.
    EXPECT_EQ(found.soundFrames, 50 + 30 + 30);
    // 36800 / 160 = 230 whole frames, one flag each.
    ASSERT_EQ(found.sound.size(), s.size() / 160);
    EXPECT_FALSE(found.sound[49]);
    EXPECT_TRUE(found.sound[50]);
    EXPECT_FALSE(found.sound[175]); // inside the bridged pause
}

TEST(SpeechStretches, FindsNoSpeechInSilenceSteadyNoiseOrAClick) {
    std::mt19937 random(3);
    // The silence is two seconds of exact zeros, and the noise below is two seconds of Gaussian
    // noise with a standard deviation of 3000.
    const std::vector<std::int16_t> silence(kRate * 2, 0);
    std::vector<std::int16_t> noise;
    std::normal_distribution<double> hiss(0.0, 3000.0);
    for (int i = 0; i < kRate * 2; ++i)
        noise.push_back(static_cast<std::int16_t>(std::lround(hiss(random))));
    std::vector<std::int16_t> click;
    append(click, 1.0, 0.0, random);
    append(click, 0.05, 0.8, random); // 5 frames
    append(click, 1.0, 0.0, random);
    // The loop goes over pointers so the three test recordings are checked in turn with one call
    // each.
    for (const std::vector<std::int16_t>* s :
         std::initializer_list<const std::vector<std::int16_t>*>{&silence, &noise, &click}) {
        const SpeechStretches found = FindSpeechStretches(s->data(), s->size(), kRate, 30);
        EXPECT_FALSE(found.hasSpeech());
    }
    // A null buffer with zero length must also report no speech.
    EXPECT_FALSE(FindSpeechStretches(nullptr, 0, kRate, 30).hasSpeech());
}

} // namespace
