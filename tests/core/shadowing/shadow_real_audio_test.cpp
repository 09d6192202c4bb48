// The comparison on real recordings, each read and analysed as the program does it
// (AnalyseRecordingFile): the speech fixture against itself, 4 semitones higher, at 80 % tempo,
// with silence and noise around it, and against a different phrase. The learner's recordings are
// made by sox and espeak-ng at build time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowFeatures.h"
#include "core/shadowing/ShadowSession.h"

namespace {

using AnalysedRecording = LearnerAnalysis;

AnalysedRecording analyse(const std::string& path) {
    return AnalyseRecordingFile(path, 60 * 44100);
}

std::string fixture(const char* name) {
    return std::string(SORVANTA_SHADOW_FIXTURES) + "/" + name;
}

class RealShadowing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_model =
            new AnalysedRecording(analyse(std::string(SORVANTA_TEST_DATA) + "/speech_44k.wav"));
    }
    static void TearDownTestSuite() {
        delete s_model;
        s_model = nullptr;
    }
    static ShadowComparison against(const std::string& path) {
        AnalysedRecording learner = analyse(path);
        EXPECT_TRUE(learner.ok) << path;
        ShadowComparison c = CompareShadowing(s_model->track, learner.track, s_model->frameSeconds);
        std::printf("%s: %d / 100 (intonation %d, rhythm %d, strength %d)\n",
                    path.substr(path.rfind('/') + 1).c_str(), c.scores.overall, c.scores.intonation,
                    c.scores.rhythm, c.scores.strength);
        return c;
    }
    void SetUp() override { ASSERT_TRUE(s_model->ok); }
    static AnalysedRecording* s_model;
};
AnalysedRecording* RealShadowing::s_model = nullptr;

TEST_F(RealShadowing, TheModelAgainstItself) {
    ShadowComparison c = against(std::string(SORVANTA_TEST_DATA) + "/speech_44k.wav");
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_GE(c.scores.intonation, 95);
    EXPECT_GE(c.scores.rhythm, 95);
    EXPECT_GE(c.scores.strength, 95);
    // The phrase's faint onset lies in the first frame (centred 46 ms in); its "s" ends about
    // 0.15 s before the file does.
    EXPECT_EQ(c.model.first, 0);
    EXPECT_NEAR(c.model.last * s_model->frameSeconds, 2.18, 0.1);
}

TEST_F(RealShadowing, FourSemitonesHigherKeepsTheIntonation) {
    ShadowComparison c = against(fixture("speech_44k_up4.wav"));
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_GE(c.scores.intonation, 85);
    EXPECT_GE(c.scores.rhythm, 85);
}

TEST_F(RealShadowing, EightyPercentTempoKeepsTheRhythm) {
    ShadowComparison c = against(fixture("speech_44k_tempo80.wav"));
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_GE(c.scores.rhythm, 80);
    EXPECT_GE(c.scores.intonation, 85);
    EXPECT_GT(c.learner.length(), c.model.length() * 1.15);
}

TEST_F(RealShadowing, SilenceAndRoomNoiseAroundAreTrimmed) {
    ShadowComparison c = against(fixture("speech_44k_in_noise.wav"));
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_GE(c.scores.intonation, 95);
    EXPECT_GE(c.scores.rhythm, 95);
    EXPECT_GE(c.scores.strength, 95);
    // The learner's span starts half a second later than the model's and is as long.
    EXPECT_NEAR((c.learner.first - c.model.first) * s_model->frameSeconds, 0.5, 0.03);
    EXPECT_NEAR(c.learner.length(), c.model.length(), 3);
}

TEST_F(RealShadowing, SilenceOrNoiseAloneHoldNoVoice) {
    for (const char* name : {"silence_44k.wav", "room_noise_44k.wav"}) {
        ShadowComparison c = against(fixture(name));
        EXPECT_EQ(c.status, kShadowNoVoice) << name;
        EXPECT_FALSE(c.learner.present) << name;
    }
}

TEST_F(RealShadowing, ADifferentPhraseGetsNoScore) {
    ShadowComparison c = against(fixture("question_44k.wav"));
    EXPECT_EQ(c.status, kShadowOtherSentence);
    EXPECT_EQ(c.scores.overall, 0);
}

TEST_F(RealShadowing, ThePitchFollowsTheVoice) {
    // The voice falls from about 118 to 78 Hz, below the spectrogram track's 100 Hz band
    // edge; sox moves it up by 2^(4/12) = 1.26.
    AnalysedRecording up4 = analyse(fixture("speech_44k_up4.wav"));
    ASSERT_TRUE(up4.ok);
    ASSERT_EQ(up4.track.pitchHz.size(), s_model->track.pitchHz.size());
    std::vector<double> ratios;
    for (size_t i = 0; i < s_model->track.pitchHz.size(); ++i) {
        double model = s_model->track.pitchHz[i];
        double shifted = up4.track.pitchHz[i];
        if (model > 0.0 && s_model->track.levelDb[i] > -25.0) {
            EXPECT_GT(model, 75.0) << i;
            EXPECT_LT(model, 125.0) << i;
        }
        if (model > 0.0 && shifted > 0.0) {
            ratios.push_back(shifted / model);
        }
    }
    ASSERT_GT(ratios.size(), 60u);
    EXPECT_NEAR(MedianOf(ratios), std::pow(2.0, 4.0 / 12.0), 0.01);
}

} // namespace
