// The scores on contours with hand-known answers: the intonation's correlation and spread,
// the ending's direction, rhythm over the voiced parts, the stress pattern, the combination.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shadowing/ShadowScore.h"

namespace {

const double kNaN = std::nan("");
const double kFrameSeconds = 0.01;

std::vector<double> line(int frames, double from, double to) {
    std::vector<double> values;
    for (int k = 0; k < frames; ++k) {
        values.push_back(from + (to - from) * k / (frames - 1));
    }
    return values;
}

// A phrase-like contour: a rise-fall over syllables and a final fall.
std::vector<double> contour(int frames, double scale) {
    std::vector<double> values;
    for (int k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / (frames - 1);
        values.push_back(scale * (2.0 * std::sin(7.0 * t) - 3.0 * t));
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

TEST(ShadowScore, ScoreFromErrorAndBetween) {
    EXPECT_DOUBLE_EQ(ScoreFromError(0.0, 4.0), 100.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(1.0, 4.0), 75.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(9.0, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(kNaN, 4.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreFromError(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(ScoreBetween(0.9, 0.85, 0.3), 100.0);
    EXPECT_DOUBLE_EQ(ScoreBetween(0.575, 0.85, 0.3), 50.0);
    EXPECT_DOUBLE_EQ(ScoreBetween(0.7, 0.4, 1.0), 50.0); // falling either way
    EXPECT_DOUBLE_EQ(ScoreBetween(kNaN, 0.4, 1.0), 0.0);
}

TEST(ShadowScore, IntonationIsScaledByTheModelsContour) {
    const std::vector<double> model = contour(100, 1.0);
    std::vector<double> shifted(model);
    for (double& v : shifted) {
        v += 4.0;
    }
    std::vector<double> reversed(model.rbegin(), model.rend());
    struct Case {
        const char* name;
        std::vector<double> learner;
        double correlation, spreadRatio, score;
    };
    const Case cases[] = {
        {"the same", model, 1.0, 1.0, 100.0},
        {"shifted", shifted, 1.0, 1.0, 100.0},
        {"a quarter wider", contour(100, 1.25), 1.0, 1.25, 100.0},
        {"doubled", contour(100, 2.0), 1.0, 2.0, 0.0},
        {"halved", contour(100, 0.5), 1.0, 0.5, 0.0},
        {"monotone", std::vector<double>(100, 0.0), 0.0, 0.0, 0.0},
        {"backwards", reversed, kNaN, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        IntonationFit fit = FitIntonation(model, c.learner);
        EXPECT_EQ(fit.frames, 100) << c.name;
        if (!std::isnan(c.correlation)) {
            EXPECT_NEAR(fit.correlation, c.correlation, 1e-9) << c.name;
        } else {
            EXPECT_LT(fit.correlation, kZeroCorrelation) << c.name;
        }
        EXPECT_NEAR(fit.spreadRatio, c.spreadRatio, 1e-9) << c.name;
        EXPECT_NEAR(IntonationScore(fit, EndingFit{}), c.score, 1e-9) << c.name;
    }
    // Frames without a pitch on either side are left out; too few frames score 0.
    std::vector<double> gappy(model);
    gappy[3] = kNaN;
    EXPECT_EQ(FitIntonation(model, gappy).frames, 99);
    IntonationFit few = FitIntonation({1, 2, 3, kNaN}, {1, 2, 3, 4});
    EXPECT_EQ(few.frames, 3);
    EXPECT_DOUBLE_EQ(IntonationScore(few, EndingFit{}), 0.0);
}

TEST(ShadowScore, TheEndingsDirection) {
    const int frames = 100; // one second at 10 ms; the ending is the last 0.45 s
    const std::vector<double> fall = line(frames, 2.0, -4.0);
    struct Case {
        const char* name;
        std::vector<double> model, learner;
        bool mismatch;
    };
    std::vector<double> rise(fall.rbegin(), fall.rend());
    const Case cases[] = {
        {"the same fall", fall, fall, false},
        {"a rise for a fall", fall, rise, true},
        {"a fall for a rise", rise, fall, true},
        {"level for a fall", fall, std::vector<double>(frames, 0.0), true},
        {"a steeper fall", fall, line(frames, 4.0, -8.0), false},
        {"anything for a level end", std::vector<double>(frames, 0.0), rise, false},
    };
    for (const Case& c : cases) {
        EndingFit ending = FitEnding(c.model, c.learner, diagonal(frames), kFrameSeconds);
        ASSERT_TRUE(ending.measured) << c.name;
        EXPECT_EQ(ending.mismatch, c.mismatch) << c.name;
    }
    EndingFit ending = FitEnding(fall, rise, diagonal(frames), kFrameSeconds);
    EXPECT_NEAR(ending.model, -6.0 * 45 / 99, 1e-9);
    EXPECT_NEAR(ending.learner, 6.0 * 45 / 99, 1e-9);
    // A mismatch caps an otherwise perfect intonation.
    IntonationFit perfect{100, 1.0, 1.0};
    EXPECT_DOUBLE_EQ(IntonationScore(perfect, ending), kEndingMismatchCap);
    // No pitch at the end, or no frame paired with it: nothing measured.
    EXPECT_FALSE(FitEnding(std::vector<double>(frames, kNaN), fall, diagonal(frames), kFrameSeconds)
                     .measured);
    EXPECT_FALSE(FitEnding(fall, fall, diagonal(10), kFrameSeconds).measured);
}

TEST(ShadowScore, RhythmOverTheVoicedParts) {
    EXPECT_DOUBLE_EQ(RhythmScore(diagonal(50), 0, 49, 0, 49), 100.0);
    // A uniformly slower learner: every model frame pairs with two learner frames.
    std::vector<PathStep> stretched;
    for (int j = 0; j < 100; ++j) {
        stretched.push_back({j / 2, j});
    }
    EXPECT_GT(RhythmScore(stretched, 0, 49, 0, 99), 97.0);
    // Silence before the learner's first voiced frame is not counted: the same path shifted
    // by 20 frames, measured from the learner's voiced frame 20 on.
    std::vector<PathStep> late;
    for (int k = 0; k < 50; ++k) {
        late.push_back({k, k + 20});
    }
    EXPECT_DOUBLE_EQ(RhythmScore(late, 0, 49, 20, 69), 100.0);
    // Every model frame paired with the learner's last frame: half the phrase off on average.
    std::vector<PathStep> rushed;
    for (int k = 0; k < 5; ++k) {
        rushed.push_back({k, 4});
    }
    EXPECT_DOUBLE_EQ(RhythmScore(rushed, 0, 4, 0, 4), 0.0);
    EXPECT_DOUBLE_EQ(RhythmScore({}, 0, 4, 0, 4), 0.0);
    EXPECT_DOUBLE_EQ(RhythmScore({{0, 0}}, 0, 1, 0, 1), 0.0); // frame 1 not on the path
}

TEST(ShadowScore, StrengthComparesTheStressPattern) {
    // Three syllables 20 frames apart, peaks at -2, 0 and -10 dB over a floor of -30 dB.
    auto syllables = [](double a, double b, double c) {
        std::vector<double> level(60, -30.0);
        const double peaks[] = {a, b, c};
        for (int s = 0; s < 3; ++s) {
            for (int k = -6; k <= 6; ++k) {
                level[10 + 20 * s + k] = peaks[s] - 2.0 * std::abs(k);
            }
        }
        return level;
    };
    const std::vector<double> model = syllables(-2, 0, -10);
    EXPECT_DOUBLE_EQ(StrengthScore(model, model, -30.0, kFrameSeconds), 100.0);
    // Louder or quieter as a whole: the same pattern.
    EXPECT_DOUBLE_EQ(StrengthScore(model, syllables(-7, -5, -15), -30.0, kFrameSeconds), 100.0);
    // The stress on the third syllable instead of the first two: relative to their mean the
    // peaks are +2, +4, -6 dB against -6, +2, +4, 20 / 3 dB apart on average.
    EXPECT_NEAR(StrengthScore(model, syllables(-10, -2, 0), -30.0, kFrameSeconds),
                100.0 * (1.0 - 20.0 / 3.0 / kStrengthToleranceDb), 1e-9);
    EXPECT_DOUBLE_EQ(StrengthScore({}, {}, -30.0, kFrameSeconds), 0.0);
}

TEST(ShadowScore, OverallWeighsIntonationMost) {
    EXPECT_DOUBLE_EQ(OverallScore(100, 100, 100), 100.0);
    EXPECT_DOUBLE_EQ(OverallScore(0, 100, 100), 40.0);
    EXPECT_DOUBLE_EQ(OverallScore(100, 0, 0), 60.0);
}

} // namespace
