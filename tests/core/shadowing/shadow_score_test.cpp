// The three scores and their combination on contours with hand-computed errors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shadowing/ShadowScore.h"

namespace {

const double kNaN = std::nan("");

std::vector<double> line(int frames, double from, double to) {
    std::vector<double> values;
    for (int k = 0; k < frames; ++k) {
        values.push_back(from + (to - from) * k / (frames - 1));
    }
    return values;
}

std::vector<PathStep> diagonal(int frames) {
    std::vector<PathStep> path;
    for (int k = 0; k < frames; ++k) {
        path.push_back({k, k});
    }
    return path;
}

TEST(ShadowScore, ScoreFromError) {
    EXPECT_DOUBLE_EQ(ScoreFromError(0.0, 4.0), 100.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(1.0, 4.0), 75.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(4.0, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(9.0, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(kNaN, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(1.0, 0.0), 0.0);
}

TEST(ShadowScore, Intonation) {
    std::vector<double> fall = line(21, 3.0, -3.0);
    EXPECT_DOUBLE_EQ(IntonationScore(fall, fall), 100.0);
    // A rise where the model falls: |6 - 12 k / 20| over k = 0 ... 20 averages 66 / 21.
    std::vector<double> rise = line(21, -3.0, 3.0);
    double meanError = 0.0;
    for (int k = 0; k < 21; ++k) {
        meanError += std::fabs(6.0 - 12.0 * k / 20) / 21;
    }
    EXPECT_NEAR(IntonationScore(fall, rise), 100.0 * (1.0 - meanError / 4.0), 1e-9);
    EXPECT_LT(IntonationScore(fall, rise), 25.0);
    // Half a semitone off everywhere: the same shape.
    EXPECT_DOUBLE_EQ(IntonationScore(fall, line(21, 3.5, -2.5)), 100.0);
    // A flatter fall: |1.5 - 0.15 k| over k = 0 ... 20 averages 16.5 / 21 semitones.
    EXPECT_NEAR(IntonationScore(fall, line(21, 1.5, -1.5)), 100.0 * (1.0 - 16.5 / 21 / 4), 1e-9);
}

TEST(ShadowScore, IntonationCountsFramesVoicedInBoth) {
    std::vector<double> model{0, 0, kNaN, 0, 0};
    // Frames 0, 3, 4 differ by -1, -1, -3: the median -1 removed, 0, 0, 2 remain.
    std::vector<double> learner{1, kNaN, 5, 1, 3};
    EXPECT_NEAR(IntonationScore(model, learner), 100.0 * (1.0 - 2.0 / 3 / 4), 1e-9);
    // An octave error counts as the cap of 6 semitones.
    EXPECT_DOUBLE_EQ(IntonationScore({0, 0, 0, 0}, {0, 0, 12, 0}), 62.5);
    // Too few shared frames to judge.
    EXPECT_DOUBLE_EQ(IntonationScore({0, 0, kNaN}, {0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(IntonationScore({}, {}), 0.0);
}

TEST(ShadowScore, Rhythm) {
    EXPECT_DOUBLE_EQ(RhythmScore(diagonal(50), 50, 50), 100.0);
    // A uniform stretch by 2: every model frame pairs with two learner frames around it.
    std::vector<PathStep> stretched;
    for (int i = 0; i < 50; ++i) {
        stretched.push_back({i, 2 * i});
        stretched.push_back({i, 2 * i + 1});
    }
    EXPECT_GT(RhythmScore(stretched, 50, 100), 97.0);
    // Hand-computed: positions i/4 against the mean learner positions 0, 0, .25, .5, .875:
    // distances 0, .25, .25, .25, .125, mean .175 of the tolerance .2.
    std::vector<PathStep> late{{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {4, 4}};
    EXPECT_NEAR(RhythmScore(late, 5, 5), 12.5, 1e-9);
    // The learner says everything at the start, then waits.
    std::vector<PathStep> early{{0, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}};
    EXPECT_DOUBLE_EQ(RhythmScore(early, 3, 7), 0.0);
    EXPECT_DOUBLE_EQ(RhythmScore({}, 5, 5), 0.0);
    EXPECT_DOUBLE_EQ(RhythmScore({{0, 0}}, 2, 2), 0.0); // frame 1 not on the path
}

TEST(ShadowScore, Strength) {
    std::vector<double> model{0, -10, -30, -5};
    EXPECT_DOUBLE_EQ(StrengthScore(model, model), 100.0);
    EXPECT_DOUBLE_EQ(StrengthScore(model, {-6, -16, -24, 1}), 50.0);
    EXPECT_DOUBLE_EQ(StrengthScore(model, {-30, -30, 0, -30}), 0.0);
    EXPECT_DOUBLE_EQ(StrengthScore({}, {}), 0.0);
}

TEST(ShadowScore, Overall) {
    EXPECT_DOUBLE_EQ(OverallScore(100, 100, 100), 100.0);
    EXPECT_DOUBLE_EQ(OverallScore(100, 0, 0), 40.0);
    EXPECT_DOUBLE_EQ(OverallScore(0, 100, 0), 30.0);
    EXPECT_DOUBLE_EQ(OverallScore(0, 0, 100), 30.0);
    EXPECT_DOUBLE_EQ(OverallScore(80, 60, 40), 62.0);
}

} // namespace
