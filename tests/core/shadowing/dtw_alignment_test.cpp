// The alignment on cepstral frames: the frame distance, paths with hand-known answers, a
// stretched copy, the open end of a learner who stops early, and reading values off a path.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shadowing/DtwAlignment.h"

namespace {

const double kNaN = std::nan("");

// Frames whose first coefficient is the given value, the others 0.
CepstralFrames frames(const std::vector<float>& first) {
    CepstralFrames cepstra;
    cepstra.frames = static_cast<int>(first.size());
    cepstra.values.assign(first.size() * kCepstra, 0.0f);
    for (size_t f = 0; f < first.size(); ++f) {
        cepstra.values[f * kCepstra] = first[f];
    }
    return cepstra;
}

// A smooth sequence of `count` frames over a few "sounds", each coefficient its own wave.
CepstralFrames sounds(int count) {
    CepstralFrames cepstra;
    cepstra.frames = count;
    for (int f = 0; f < count; ++f) {
        double t = static_cast<double>(f) / (count - 1);
        for (int k = 0; k < kCepstra; ++k) {
            cepstra.values.push_back(static_cast<float>(std::sin((k + 3) * 2.1 * t + k)));
        }
    }
    return cepstra;
}

TEST(DtwAlignment, CepstralDistance) {
    CepstralFrames a = frames({0.0f, 2.0f});
    EXPECT_DOUBLE_EQ(CepstralDistance(a.frame(0), a.frame(0)), 0.0);
    EXPECT_NEAR(CepstralDistance(a.frame(0), a.frame(1)), 2.0 / std::sqrt(12.0), 1e-6);
}

TEST(DtwAlignment, IdenticalFramesFollowTheDiagonal) {
    // Flat stretches make many paths equally cheap but for the penalty on single steps.
    CepstralFrames same = frames({1, 1, 1, -1, -1, -1, 1, 1});
    Alignment alignment = AlignByDtw(same, same, true);
    ASSERT_EQ(alignment.path.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(alignment.path[k].model, k);
        EXPECT_EQ(alignment.path[k].learner, k);
    }
    EXPECT_DOUBLE_EQ(alignment.cost, 0.0);
    EXPECT_EQ(alignment.modelEnd, 7);
}

TEST(DtwAlignment, HandKnownPath) {
    // The learner holds each sound twice as long as the model.
    Alignment alignment = AlignByDtw(frames({1, -1, 1}), frames({1, 1, -1, -1, 1, 1}), false);
    std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}};
    ASSERT_EQ(alignment.path.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(alignment.path[k].model, expected[k].first) << k;
        EXPECT_EQ(alignment.path[k].learner, expected[k].second) << k;
    }
    // Three single steps of 0.3 over 3 + 6 frames.
    EXPECT_NEAR(alignment.cost, 3 * kDtwStepPenalty / 9, 1e-12);
}

TEST(DtwAlignment, AStretchedCopyAlignsProportionally) {
    Alignment alignment = AlignByDtw(sounds(200), sounds(250), true);
    ASSERT_FALSE(alignment.path.empty());
    EXPECT_EQ(alignment.path.front().model, 0);
    EXPECT_EQ(alignment.path.front().learner, 0);
    EXPECT_EQ(alignment.modelEnd, 199);
    EXPECT_EQ(alignment.path.back().learner, 249);
    for (size_t k = 0; k < alignment.path.size(); k += 10) {
        EXPECT_NEAR(alignment.path[k].learner, alignment.path[k].model * 249.0 / 199.0, 2.0) << k;
    }
}

TEST(DtwAlignment, TheOpenEndStopsWhereTheLearnerStopped) {
    CepstralFrames model = sounds(200);
    struct Case {
        int learnerFrames; // the model's first frames, said at the model's pace
        bool openEnd;
        int modelEnd;
    };
    const Case cases[] = {
        {100, true, 99},  // half: the path ends halfway
        {140, true, 139}, // 70 %: still short of the whole
        {180, true, 199}, // 90 %: taken as the whole model
        {100, false, 199},
    };
    for (const Case& c : cases) {
        CepstralFrames learner;
        learner.frames = c.learnerFrames;
        learner.values.assign(model.values.begin(),
                              model.values.begin() + c.learnerFrames * kCepstra);
        Alignment alignment = AlignByDtw(model, learner, c.openEnd);
        EXPECT_EQ(alignment.modelEnd, c.modelEnd) << c.learnerFrames;
        EXPECT_EQ(alignment.path.back().model, c.modelEnd) << c.learnerFrames;
        EXPECT_EQ(alignment.path.back().learner, c.learnerFrames - 1) << c.learnerFrames;
    }
}

TEST(DtwAlignment, NothingToAlign) {
    CepstralFrames empty;
    CepstralFrames one = frames({0});
    EXPECT_TRUE(AlignByDtw(empty, one, true).path.empty());
    EXPECT_TRUE(AlignByDtw(one, empty, true).path.empty());
    Alignment single = AlignByDtw(one, frames({1, 0, 1}), true);
    ASSERT_EQ(single.path.size(), 3u);
    EXPECT_EQ(single.path.back().learner, 2);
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
