// The comparison on real recordings, each analysed as the program analyses one (load, every
// frame of a run with the recording's own noise parameter, the level maps, the tracks): the
// speech fixture against itself, 4 semitones higher, at 80 % tempo, with silence and noise
// around it, and against a different phrase. The learner's recordings are made by sox and
// espeak-ng at build time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/LevelMaps.h"
#include "core/analysis/RecordingLoader.h"
#include "core/analysis/Tracks.h"
#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowFeatures.h"
#include "core/wave/CWavPara.h"

namespace {

struct AnalysedRecording {
    bool ok = false;
    ShadowTrack track;
    double frameSeconds = 0.0;
};

AnalysedRecording analyse(const std::string& path) {
    AnalysedRecording result;
    CWavPara wave;
    CWorkMemory work;
    if (!LoadRecordingFile(path.c_str(), wave, work).ok()) {
        return result;
    }
    AnalyzeAllFrames(work, wave.m_noiseParameter);
    finishMaps(work);
    if (computeTracks(work, wave.m_sampleFreq) != 0) {
        return result;
    }
    result.track = ShadowTrackOf(work, wave.m_sampleFreq);
    result.frameSeconds = static_cast<double>(work.m_interval) / wave.m_sampleFreq;
    result.ok = !result.track.power.empty();
    return result;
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
    // The phrase starts about 70 ms in and its "s" ends about 0.3 s before the file does.
    EXPECT_NEAR(c.model.first * s_model->frameSeconds, 0.07, 0.03);
    EXPECT_NEAR(c.model.last * s_model->frameSeconds, 2.03, 0.1);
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

TEST_F(RealShadowing, ADifferentPhraseScoresLowIntonation) {
    ShadowComparison c = against(fixture("question_44k.wav"));
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_LT(c.scores.intonation, 60);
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
        if (model > 0.0 && s_model->track.power[i] > 0.8) {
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
