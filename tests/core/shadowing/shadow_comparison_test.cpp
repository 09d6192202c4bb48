// The whole comparison on hand-made phrase tracks: identical, shifted in pitch and formants,
// stretched in time, with more silence around it, with another contour, another sentence,
// half of it, and without a voice; the lines the learner reads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SyntheticPhrase.h"
#include "core/shadowing/ShadowComparison.h"
#include "core/shadowing/ShadowContent.h"
#include "core/shadowing/ShadowLevel.h"
#include "core/shadowing/ShadowFeatures.h"
#include "core/shadowing/ShadowMessages.h"

namespace {

ShadowComparison compare(const SyntheticPhrase& model, const SyntheticPhrase& learner) {
    return CompareShadowing(makePhrase(model), makePhrase(learner), kFrameSeconds);
}

void expectScores(const ShadowComparison& c, int intonation, int rhythm, int strength) {
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_EQ(c.scores.intonation, intonation);
    EXPECT_EQ(c.scores.rhythm, rhythm);
    EXPECT_EQ(c.scores.strength, strength);
}

TEST(ShadowComparison, IdenticalTracksScoreFull) {
    SyntheticPhrase phrase;
    ShadowComparison c = compare(phrase, phrase);
    expectScores(c, 100, 100, 100);
    EXPECT_EQ(c.scores.overall, 100);
    // The learner's curves lie on the model's inside its span and are absent outside it.
    ASSERT_EQ(c.curves.modelSemitones.size(), makePhrase(phrase).levelDb.size());
    for (size_t i = 0; i < c.curves.modelPowerDb.size(); ++i) {
        bool inside = static_cast<int>(i) >= c.model.first && static_cast<int>(i) <= c.model.last;
        if (!inside) {
            EXPECT_TRUE(std::isnan(c.curves.learnerPowerDb[i])) << i;
            continue;
        }
        EXPECT_DOUBLE_EQ(c.curves.learnerPowerDb[i], c.curves.modelPowerDb[i]) << i;
        EXPECT_EQ(HasPitch(c.curves.learnerSemitones[i]), HasPitch(c.curves.modelSemitones[i]));
        if (HasPitch(c.curves.modelSemitones[i])) {
            EXPECT_DOUBLE_EQ(c.curves.learnerSemitones[i], c.curves.modelSemitones[i]) << i;
        }
    }
    EXPECT_DOUBLE_EQ(c.curves.floorDb, -30.0);
}

TEST(ShadowComparison, AConstantPitchShiftKeepsTheIntonation) {
    SyntheticPhrase learner;
    learner.pitchFactor = std::pow(2.0, 4.0 / 12.0);
    expectScores(compare(SyntheticPhrase{}, learner), 100, 100, 100);
    learner.pitchFactor = 0.5; // an octave lower: a woman shadowing a man, or the reverse
    expectScores(compare(SyntheticPhrase{}, learner), 100, 100, 100);
}

TEST(ShadowComparison, TheWarpSearchFollowsTheVocalTract) {
    // Formants 16 % higher (a shorter tract) or lower: the warp moves the same way.
    for (double formants : {1.16, 0.86}) {
        SyntheticPhrase learner;
        learner.formantFactor = formants;
        ShadowComparison c = compare(SyntheticPhrase{}, learner);
        ASSERT_EQ(c.status, kShadowScored) << formants;
        EXPECT_GE((c.diagnosis.warp - 1.0) / (formants - 1.0), 0.45) << formants;
        EXPECT_GE(c.scores.overall, 95) << formants;
    }
}

TEST(ShadowComparison, TrimmingIgnoresTheSilenceAround) {
    SyntheticPhrase learner;
    learner.leadFrames = 90;
    learner.trailFrames = 200;
    learner.backgroundDb = -45.0;
    expectScores(compare(SyntheticPhrase{}, learner), 100, 100, 100);
}

TEST(ShadowComparison, AUniformlyStretchedCopyKeepsTheRhythm) {
    for (double stretch : {0.8, 1.25, 1.5}) {
        SyntheticPhrase learner;
        learner.stretch = stretch;
        ShadowComparison c = compare(SyntheticPhrase{}, learner);
        ASSERT_EQ(c.status, kShadowScored);
        EXPECT_GE(c.scores.rhythm, 95) << stretch;
        EXPECT_GE(c.scores.intonation, 95) << stretch;
        EXPECT_GE(c.scores.strength, 90) << stretch;
    }
}

TEST(ShadowComparison, UnevenTimingLowersTheRhythm) {
    // The learner says the first half of the phrase in the first 30 % of the time: at phrase
    // position u the learner is at 0.6 u, then at 0.3 + 1.4 (u - 0.5); the distance averages
    // 0.1, half the tolerance.
    SyntheticPhrase learner;
    learner.timing = [](double t) { return t < 0.3 ? t / 0.6 : 0.5 + (t - 0.3) / 1.4; };
    ShadowComparison c = compare(SyntheticPhrase{}, learner);
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_NEAR(c.scores.rhythm, 50, 5);
    EXPECT_GE(c.scores.intonation, 90);
    EXPECT_GE(c.scores.strength, 90);
}

TEST(ShadowComparison, ADifferentContourScoresLowIntonation) {
    SyntheticPhrase learner;
    learner.contour = [](double t) { return -4.0 + 8.0 * t; }; // a rise where the model falls
    ShadowComparison c = compare(SyntheticPhrase{}, learner);
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_LT(c.scores.intonation, 20);
    EXPECT_GE(c.scores.strength, 90); // the syllables are the same
}

TEST(ShadowComparison, AnotherSentenceGetsNoScore) {
    SyntheticPhrase learner;
    learner.vowelSeed = 3;
    ShadowComparison c = compare(SyntheticPhrase{}, learner);
    EXPECT_EQ(c.status, kShadowOtherSentence);
    EXPECT_GT(c.diagnosis.contentRatio, kOtherSentenceRatio);
    EXPECT_EQ(c.scores.overall, 0);
    EXPECT_TRUE(c.curves.modelSemitones.empty());
    EXPECT_EQ(ShadowResultLine(c), "お手本と違う文のようです。");
}

TEST(ShadowComparison, HalfAnAttemptIsScoredOnThePartSaid) {
    // The learner says the first half of the phrase at the model's pace and stops.
    SyntheticPhrase learner;
    learner.speechFrames = 120;
    learner.syllables = 4;
    learner.contour = [](double t) { return 3.0 - 7.0 * t / 2; };
    ShadowComparison c = compare(SyntheticPhrase{}, learner);
    ASSERT_EQ(c.status, kShadowScored);
    EXPECT_TRUE(c.diagnosis.incomplete);
    EXPECT_NEAR(c.diagnosis.coverage, 0.5, 0.05);
    EXPECT_GE(c.scores.overall, 95); // what was said was right
    // The learner's curves end where the attempt ended.
    const int end = c.model.first + c.path.back().model;
    EXPECT_FALSE(std::isnan(c.curves.learnerPowerDb[end]));
    EXPECT_TRUE(std::isnan(c.curves.learnerPowerDb[end + 1]));
    std::vector<std::string> advice = ShadowAdviceLines(c);
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0], "最後まで言えていないようです。");
}

// A track of `frames` frames at one level, with one pitch, and a flat spectrum.
ShadowTrack steadyTrack(size_t frames, double levelDb, double pitchHz) {
    ShadowTrack track;
    track.levelDb.assign(frames, levelDb);
    track.pitchHz.assign(frames, pitchHz);
    track.spectra.assign(frames * kShadowSpectrumBins, 1.0f);
    return track;
}

TEST(ShadowComparison, NoVoice) {
    ShadowTrack model = makePhrase(SyntheticPhrase{});
    size_t frames = model.levelDb.size();
    ShadowTrack silent = steadyTrack(frames, kShadowSilenceDb, 0.0);
    ShadowTrack steady = steadyTrack(frames, -1.0, 150.0);
    for (const ShadowTrack& learner : {silent, steady}) {
        ShadowComparison c = CompareShadowing(model, learner, kFrameSeconds);
        EXPECT_EQ(c.status, kShadowNoVoice);
        EXPECT_EQ(c.scores.overall, 0);
        EXPECT_TRUE(c.curves.modelPowerDb.empty());
        EXPECT_TRUE(c.path.empty());
    }
    EXPECT_EQ(CompareShadowing(silent, model, kFrameSeconds).status, kShadowModelNoVoice);
}

TEST(ShadowComparison, UnusableTracks) {
    ShadowTrack good = makePhrase(SyntheticPhrase{});
    ShadowTrack raggedPitch = good;
    raggedPitch.pitchHz.pop_back();
    ShadowTrack raggedSpectra = good;
    raggedSpectra.spectra.pop_back();
    for (const ShadowTrack& bad : {ShadowTrack{}, raggedPitch, raggedSpectra}) {
        EXPECT_EQ(CompareShadowing(good, bad, kFrameSeconds).status, kShadowBadTracks);
        EXPECT_EQ(CompareShadowing(bad, good, kFrameSeconds).status, kShadowBadTracks);
    }
}

TEST(ShadowComparison, ResultLines) {
    ShadowComparison c;
    c.status = kShadowScored;
    c.scores = {87, 100, 5, 64};
    EXPECT_EQ(ShadowResultLine(c), "一致度 64 / 100 (抑揚 87, リズム 100, 強さ 5)");
    c.status = kShadowNoVoice;
    EXPECT_EQ(ShadowResultLine(c), "声が聞き取れませんでした。");
    c.status = kShadowModelNoVoice;
    EXPECT_EQ(ShadowResultLine(c), "お手本の音声に声が見つかりませんでした。");
    c.status = kShadowBadTracks;
    EXPECT_EQ(ShadowResultLine(c), "比較できる解析結果がありません。");
}

TEST(ShadowComparison, AdviceLines) {
    struct Case {
        const char* what;
        bool incomplete;
        double spreadRatio;
        bool endingMismatch;
        double modelEnding;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing to say", false, 1.0, false, -3.0, {}},
        {"stopped early", true, 1.0, false, -3.0, {"最後まで言えていないようです。"}},
        {"rose at the end", false, 1.0, true, -3.0, {"文末はお手本では下がっています。"}},
        {"fell at the end", false, 1.0, true, 3.0, {"文末はお手本では上がっています。"}},
        {"flat", false, 0.3, false, -3.0, {"抑揚がお手本より小さいようです。"}},
        {"wide",
         true,
         2.0,
         false,
         -3.0,
         {"最後まで言えていないようです。", "抑揚がお手本より大きいようです。"}},
    };
    for (const Case& k : cases) {
        ShadowComparison c;
        c.status = kShadowScored;
        c.diagnosis.incomplete = k.incomplete;
        c.diagnosis.intonation = {50, 0.9, k.spreadRatio};
        c.diagnosis.ending.mismatch = k.endingMismatch;
        c.diagnosis.ending.model = k.modelEnding;
        EXPECT_EQ(ShadowAdviceLines(c), k.lines) << k.what;
    }
    ShadowComparison unscored;
    unscored.status = kShadowOtherSentence;
    unscored.diagnosis.incomplete = true;
    EXPECT_TRUE(ShadowAdviceLines(unscored).empty());
}

} // namespace
