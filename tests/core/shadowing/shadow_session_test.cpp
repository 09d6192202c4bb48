// The pieces around one shadowing exercise: the recording's length, the model's frames of the
// play range, the saved recording's name and the learner's analysis from a file.
#include <gtest/gtest.h>

#include <string>

#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowSession.h"

TEST(RecordingSamples, OneAndAHalfTimesTheRangeAndASecond) {
    EXPECT_EQ(RecordingSamplesFor(88200, 44100), 88200 + 44100 + 44100);
    EXPECT_EQ(RecordingSamplesFor(0, 44100), 0);
    EXPECT_EQ(RecordingSamplesFor(1000, 0), 0);
}

TEST(SliceShadowTrack, KeepsTheFramesInsideTheRange) {
    ShadowTrack track;
    for (int f = 0; f < 10; ++f) {
        track.pitchHz.push_back(100.0 + f);
        track.levelDb.push_back(-f);
        track.spectra.insert(track.spectra.end(), kShadowSpectrumBins, static_cast<float>(f));
    }
    // Frames of 4 samples every 2: the range 3 ... 12 holds frames 2 (4 ... 7) to 4 (8 ... 11).
    ShadowTrack slice = SliceShadowTrack(track, 3, 10, 2, 4);
    ASSERT_EQ(slice.frames(), 3);
    ASSERT_TRUE(slice.usable());
    EXPECT_DOUBLE_EQ(slice.pitchHz.front(), 102.0);
    EXPECT_DOUBLE_EQ(slice.pitchHz.back(), 104.0);
    EXPECT_DOUBLE_EQ(slice.levelDb.front(), -2.0);
    EXPECT_EQ(slice.spectrum(0)[0], 2.0f);
    EXPECT_EQ(slice.spectrum(2)[kShadowSpectrumBins - 1], 4.0f);
    // A range holding a single frame, or every frame, leaves the whole track.
    EXPECT_EQ(SliceShadowTrack(track, 4, 4, 2, 4).frames(), 10);
    EXPECT_EQ(SliceShadowTrack(track, 0, 100, 2, 4).frames(), 10);
}

TEST(ShadowWavName, OnlyPlainNames) {
    EXPECT_EQ(ShadowWavName("20260101", "20261215-073000"), "20260101.shadow.20261215-073000.wav");
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb"})
        EXPECT_EQ(ShadowWavName(bad, "x"), "") << bad;
}

TEST(AnalyseRecordingFile, TheSpeechFixtureHasAVoiceAndAMissingFileFails) {
    const LearnerAnalysis speech =
        AnalyseRecordingFile(std::string(SORVANTA_TEST_DATA) + "/speech_44k.wav", 441000);
    ASSERT_TRUE(speech.ok) << speech.error;
    EXPECT_NEAR(speech.frameSeconds, 512.0 / 44100.0, 1e-9);
    const ShadowComparison c = CompareShadowing(speech.track, speech.track, speech.frameSeconds);
    EXPECT_EQ(c.status, kShadowScored);
    EXPECT_EQ(c.scores.overall, 100);

    const LearnerAnalysis missing = AnalyseRecordingFile("/nonexistent/learner.wav", 441000);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}
