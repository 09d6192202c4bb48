// The voice threshold, voice detection and trimming on hand-made level tracks.
#include <gtest/gtest.h>

#include <vector>

#include "SyntheticPhrase.h"
#include "core/shadowing/VoiceActivity.h"

namespace {

TEST(VoiceActivity, ThresholdFollowsTheBackground) {
    struct Case {
        const char* what;
        std::vector<double> levelDb;
        double threshold;
    };
    std::vector<double> noisy(20, -20.0);
    noisy[10] = 0.0;
    const Case cases[] = {
        // Quiet background: 30 dB under the loudest frame.
        {"quiet", {-60, -60, -5, 0, -10, -60, -60, -60, -60, -60}, -30.0},
        // Background at -20 dB in every frame but one: 10 dB above it.
        {"noisy", noisy, -10.0},
        // Steady noise: the threshold lies above every frame.
        {"steady", std::vector<double>(50, -1.0), 9.0},
        // Ten frames: the background is the lowest (nearest rank of 10 %).
        {"rank", {-100, -50, -50, -50, -50, -50, 0, 0, 0, 0}, -30.0},
        {"empty", {}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(VoiceThresholdDb(c.levelDb), c.threshold) << c.what;
    }
    // Twenty frames: the second lowest.
    std::vector<double> twenty(20, 0.0);
    twenty[0] = -100.0;
    twenty[1] = -35.0;
    EXPECT_DOUBLE_EQ(VoiceThresholdDb(twenty), -25.0);
}

TEST(VoiceActivity, SpanTakesTheVoiceWithItsUnvoicedEdges) {
    // 0-9 background; 10-11 a click; 12-19 background; 20-21 an unvoiced onset; 22-31 voiced;
    // 32-33 an unvoiced tail; 34-39 background.
    std::vector<double> levelDb(40, -60.0);
    std::vector<double> pitchHz(40, 0.0);
    levelDb[10] = levelDb[11] = -5.0;
    for (int i = 20; i <= 33; ++i) {
        levelDb[i] = -10.0;
    }
    for (int i = 22; i <= 31; ++i) {
        pitchHz[i] = 150.0;
    }
    pitchHz[5] = 150.0; // a pitch in the background does not count
    VoiceSpan span = FindVoice(pitchHz, levelDb, 5);
    EXPECT_TRUE(span.present);
    EXPECT_EQ(span.first, 20);
    EXPECT_EQ(span.last, 33);
    EXPECT_EQ(span.length(), 14);
    EXPECT_EQ(span.voicedFrames, 10);
    EXPECT_DOUBLE_EQ(span.thresholdDb, -30.0);
    // One voiced frame too few.
    EXPECT_FALSE(FindVoice(pitchHz, levelDb, 11).present);
    EXPECT_EQ(FindVoice(pitchHz, levelDb, 11).voicedFrames, 10);
}

TEST(VoiceActivity, NoVoice) {
    // Digital silence, a steady pitched hum, noise without a pitch, mismatched lengths.
    std::vector<double> silent(100, -160.0);
    std::vector<double> hum(100, -1.0);
    std::vector<double> humPitch(100, 150.0);
    std::vector<double> noise(100, 0.0);
    for (int i = 0; i < 100; ++i) {
        noise[i] = i % 7 == 0 ? -12.0 : -3.0;
    }
    EXPECT_FALSE(FindVoice(std::vector<double>(100, 0.0), silent, 1).present);
    EXPECT_FALSE(FindVoice(humPitch, hum, 1).present);
    EXPECT_FALSE(FindVoice(std::vector<double>(100, 0.0), noise, 1).present);
    EXPECT_FALSE(FindVoice(humPitch, std::vector<double>(99, 0.0), 1).present);
    EXPECT_FALSE(FindVoice({}, {}, 1).present);
}

TEST(VoiceActivity, SyntheticPhrase) {
    ShadowTrack track = makePhrase(SyntheticPhrase{});
    VoiceSpan span = FindVoice(track.pitchHz, track.levelDb, 9);
    ASSERT_TRUE(span.present);
    // Speech starts at frame 30; a syllable is above -30 dB from its fourth frame
    // (-40 (1 - sin(3 pi / 30)) = -27.6 dB) to its fourth last; the last one ends at 269.
    EXPECT_EQ(span.first, 33);
    EXPECT_EQ(span.last, 267);
}

TEST(VoiceActivity, MinVoicedFrames) {
    EXPECT_EQ(MinVoicedFramesFor(512.0 / 44100.0), 9); // 11.6 ms frames
    EXPECT_EQ(MinVoicedFramesFor(512.0 / 16000.0), 4); // 32 ms frames
    EXPECT_EQ(MinVoicedFramesFor(0.01), 10);
    EXPECT_EQ(MinVoicedFramesFor(0.5), 1);
    EXPECT_EQ(MinVoicedFramesFor(0.0), 1);
}

} // namespace
