// The alignment: its frame distance, paths with hand-known answers, a stretched copy, and
// reading values off a path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shadowing/DtwAlignment.h"

namespace {

const double kNaN = std::nan("");

// Unvoiced contours from power levels alone.
ShadowContours powerOnly(const std::vector<double>& powerDb) {
    return {powerDb, std::vector<double>(powerDb.size(), kNaN)};
}

// A smooth contour sampled at `frames` points over one period of a few syllables.
ShadowContours syllables(int frames) {
    ShadowContours contours;
    for (int k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / (frames - 1);
        contours.powerDb.push_back(-15.0 + 15.0 * std::sin(9.0 * t));
        contours.semitones.push_back(3.0 - 6.0 * t);
    }
    return contours;
}

TEST(DtwAlignment, FrameDistance) {
    struct Case {
        double modelPower, modelPitch, learnerPower, learnerPitch, distance;
    };
    const Case cases[] = {
        {-10, 2, -10, 2, 0.0},     // the same
        {0, kNaN, -10, kNaN, 1.0}, // 10 dB apart, neither has a pitch
        {-10, 0, -10, 3, 0.5},     // 3 semitones apart
        {-10, 0, -10, -12, 1.0},   // an octave counts as the cap, 6 semitones
        {-10, 1, -10, kNaN, 1.0},  // a pitch against none
        {-20, kNaN, -10, -4, 2.0}, // both
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FrameDistance(c.modelPower, c.modelPitch, c.learnerPower, c.learnerPitch),
                         c.distance)
            << c.modelPower << " " << c.learnerPower;
    }
}

TEST(DtwAlignment, IdenticalContoursFollowTheDiagonal) {
    // Flat stretches make many paths equally cheap but for the penalty on single steps.
    ShadowContours contours = powerOnly({0, 0, 0, -20, -20, -20, 0, 0});
    std::vector<PathStep> path = AlignByDtw(contours, contours);
    ASSERT_EQ(path.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(path[k].model, k);
        EXPECT_EQ(path[k].learner, k);
    }
}

TEST(DtwAlignment, HandKnownPath) {
    // The learner holds each sound twice as long as the model.
    std::vector<PathStep> path =
        AlignByDtw(powerOnly({0, -20, 0}), powerOnly({0, 0, -20, -20, 0, 0}));
    std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}};
    ASSERT_EQ(path.size(), expected.size());
    for (size_t k = 0; k < path.size(); ++k) {
        EXPECT_EQ(path[k].model, expected[k].first) << k;
        EXPECT_EQ(path[k].learner, expected[k].second) << k;
    }
}

TEST(DtwAlignment, AStretchedCopyAlignsProportionally) {
    ShadowContours model = syllables(200);
    ShadowContours learner = syllables(250);
    std::vector<PathStep> path = AlignByDtw(model, learner);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front().model, 0);
    EXPECT_EQ(path.front().learner, 0);
    EXPECT_EQ(path.back().model, 199);
    EXPECT_EQ(path.back().learner, 249);
    for (size_t k = 1; k < path.size(); ++k) {
        int di = path[k].model - path[k - 1].model;
        int dj = path[k].learner - path[k - 1].learner;
        EXPECT_TRUE((di == 1 || di == 0) && (dj == 1 || dj == 0) && di + dj > 0) << k;
        EXPECT_NEAR(path[k].learner, path[k].model * 249.0 / 199.0, 2.0) << k;
    }
}

TEST(DtwAlignment, NothingToAlign) {
    ShadowContours empty;
    ShadowContours one = powerOnly({0});
    ShadowContours ragged{{0, -10}, {kNaN}};
    EXPECT_TRUE(AlignByDtw(empty, one).empty());
    EXPECT_TRUE(AlignByDtw(one, empty).empty());
    EXPECT_TRUE(AlignByDtw(ragged, one).empty());
    std::vector<PathStep> single = AlignByDtw(one, powerOnly({-10, 0, -10}));
    ASSERT_EQ(single.size(), 3u);
    EXPECT_EQ(single.back().learner, 2);
}

TEST(DtwAlignment, MapOntoModel) {
    std::vector<PathStep> path{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 3}};
    std::vector<double> learner{1.0, 3.0, kNaN, 7.0};
    std::vector<double> mapped = MapOntoModel(path, 5, learner);
    ASSERT_EQ(mapped.size(), 5u);
    EXPECT_DOUBLE_EQ(mapped[0], 2.0);   // mean of two frames
    EXPECT_TRUE(std::isnan(mapped[1])); // only a frame without a value
    EXPECT_TRUE(std::isnan(mapped[2]));
    EXPECT_DOUBLE_EQ(mapped[3], 7.0);
    EXPECT_TRUE(std::isnan(mapped[4])); // not on the path
    // Steps outside either range are ignored.
    EXPECT_DOUBLE_EQ(MapOntoModel({{0, 9}, {0, 0}, {7, 0}}, 1, learner)[0], 1.0);
}

} // namespace
