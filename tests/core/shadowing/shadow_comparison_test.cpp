// The whole comparison on hand-made phrase tracks: identical, shifted in pitch, stretched in
// time, with more silence around it, with another contour, and without a voice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SyntheticPhrase.h"
#include "core/shadowing/ShadowComparison.h"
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
    ASSERT_EQ(c.curves.modelSemitones.size(), makePhrase(phrase).power.size());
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

TEST(ShadowComparison, NoVoice) {
    ShadowTrack model = makePhrase(SyntheticPhrase{});
    size_t frames = model.power.size();
    ShadowTrack silent{std::vector<double>(frames, 0.0), std::vector<double>(frames, 0.0)};
    ShadowTrack steady{std::vector<double>(frames, 150.0), std::vector<double>(frames, 0.99)};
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
    ShadowTrack ragged = good;
    ragged.pitchHz.pop_back();
    EXPECT_EQ(CompareShadowing(good, ShadowTrack{}, kFrameSeconds).status, kShadowBadTracks);
    EXPECT_EQ(CompareShadowing(ShadowTrack{}, good, kFrameSeconds).status, kShadowBadTracks);
    EXPECT_EQ(CompareShadowing(good, ragged, kFrameSeconds).status, kShadowBadTracks);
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

} // namespace
