// Median pitch, semitone contours and relative power on small hand-made tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shadowing/ShadowFeatures.h"

namespace {

// Frames that should end up without a pitch are marked with NaN. The loops check them with
// std::isnan and HasPitch, because NaN never compares equal, even to itself.
const double kNaN = std::nan("");

TEST(ShadowFeatures, MedianVoicedPitch) {
    std::vector<double> pitch{0, 100, 300, 200, 250, 400, 0};
    std::vector<double> level{0, -10, -10, -10, -50, -10, -10};
    // Frame 4 lies below the threshold, frame 6 has no pitch.
    EXPECT_DOUBLE_EQ(MedianVoicedPitch(pitch, level, -30.0, 0, 6), 250.0);
    // The frame bounds are inclusive: frames 1 to 3 hold 100, 300 and 200, and the median of these
    // is 200.
    EXPECT_DOUBLE_EQ(MedianVoicedPitch(pitch, level, -30.0, 1, 3), 200.0);
    // A threshold of -60 dB lets frame 4 count. The sorted values are 100, 200, 250 and 300, so
    // the median is (200 + 250) / 2 = 225.
    EXPECT_DOUBLE_EQ(MedianVoicedPitch(pitch, level, -60.0, 1, 4), 225.0);
    // The only frame in range has pitch 0, so no frame is voiced and the result is 0.
    EXPECT_DOUBLE_EQ(MedianVoicedPitch(pitch, level, -30.0, 6, 6), 0.0);
    // When first is after last the range is empty, and the result is 0.
    EXPECT_DOUBLE_EQ(MedianVoicedPitch(pitch, level, -30.0, 4, 2), 0.0);
}

TEST(ShadowFeatures, SemitonesAroundTheMedian) {
    std::vector<double> pitch{110, 110, 110, 0, 130.8, 130.8, 130.8, 0, 98, 98, 98};
    std::vector<double> level(pitch.size(), -10.0);
    level[10] = -40.0; // below the threshold: no pitch
    // A frame is left without a pitch when its pitch is 0 or its level is below the threshold.
    // Every other frame becomes 12 * log2(hz / reference).
    std::vector<double> semitones = SemitonesAround(pitch, level, -30.0, 110.0);
    const double up = 12.0 * std::log2(130.8 / 110.0);
    const double down = 12.0 * std::log2(98.0 / 110.0);
    std::vector<double> expected{0, 0, 0, kNaN, up, up, up, kNaN, down, down, kNaN};
    ASSERT_EQ(semitones.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        if (std::isnan(expected[i])) {
            EXPECT_FALSE(HasPitch(semitones[i])) << i;
        } else {
            EXPECT_NEAR(semitones[i], expected[i], 1e-12) << i;
        }
    }
}

// Each case uses a reference of 100 Hz, so 100 Hz maps to 0 semitones. In the last case the
// expected values match each frame averaged with its neighbours. For example, frame 0 is (0 + 1) /
// 2 = 0.5.
TEST(ShadowFeatures, StrayPitchesAreDropped) {
    struct Case {
        const char* what;
        std::vector<double> pitch;
        std::vector<double> semitones; // NaN: dropped
    };
    const Case cases[] = {
        {"an octave jump in one frame", {100, 100, 200, 100, 100}, {0, 0, kNaN, 0, 0}},
        {"an octave error over two frames",
         {100, 100, 100, 100, 200, 200, 100, 100, 100},
         {0, 0, 0, 0, kNaN, kNaN, 0, 0, 0}},
        {"a lone frame between silences",
         {100, 100, 0, 300, 0, 100, 100},
         {0, 0, kNaN, kNaN, kNaN, 0, 0}},
        {"a rise of a semitone a frame stays",
         {100, 105.9, 112.2, 118.9, 126.0},
         {0.5, 1.0, 2.0, 3.0, 3.5}},
    };
    for (const Case& c : cases) {
        // Every level is loud, so only the stray-pitch rule can remove a frame.
        std::vector<double> level(c.pitch.size(), -10.0);
        std::vector<double> semitones = SemitonesAround(c.pitch, level, -30.0, 100.0);
        ASSERT_EQ(semitones.size(), c.semitones.size()) << c.what;
        for (size_t i = 0; i < c.semitones.size(); ++i) {
            if (std::isnan(c.semitones[i])) {
                EXPECT_FALSE(HasPitch(semitones[i])) << c.what << " " << i;
            } else {
                // The 0.01-semitone tolerance absorbs the rounded Hz values written in the cases.
                EXPECT_NEAR(semitones[i], c.semitones[i], 0.01) << c.what << " " << i;
            }
        }
    }
}

TEST(ShadowFeatures, AConstantShiftLeavesTheContour) {
    std::vector<double> pitch{100, 105, 112, 130, 0, 121, 98, 90};
    std::vector<double> level{-10, -10, -10, -10, -10, -40, -10, -10};
    std::vector<double> shifted;
    // This factor raises every pitch by exactly four semitones.
    double factor = std::pow(2.0, 4.0 / 12.0);
    for (double hz : pitch) {
        shifted.push_back(hz * factor);
    }
    int last = static_cast<int>(pitch.size()) - 1;
    // Each track is measured around its own median. The shift multiplies the median by the same
    // factor, so the factor cancels in log2(hz / median).
    std::vector<double> a =
        SemitonesAround(pitch, level, -30.0, MedianVoicedPitch(pitch, level, -30.0, 0, last));
    std::vector<double> b =
        SemitonesAround(shifted, level, -30.0, MedianVoicedPitch(shifted, level, -30.0, 0, last));
    for (size_t i = 0; i < a.size(); ++i) {
        // The levels are unchanged and a pitch of 0 stays 0, so the same frames should keep a
        // pitch.
        EXPECT_EQ(HasPitch(a[i]), HasPitch(b[i])) << i;
        if (HasPitch(a[i])) {
            EXPECT_NEAR(a[i], b[i], 1e-9) << i;
        }
    }
    EXPECT_FALSE(HasPitch(a[5])); // below the threshold
}

TEST(ShadowFeatures, NoMedianNoPitch) {
    // With a reference of 0 Hz, even loud frames with a pitch come back without one.
    std::vector<double> semitones = SemitonesAround({100, 200}, {-10, -10}, -30.0, 0.0);
    EXPECT_FALSE(HasPitch(semitones[0]));
    EXPECT_FALSE(HasPitch(semitones[1]));
}

TEST(ShadowFeatures, RelativePowerAndSlices) {
    std::vector<double> level{-80, -20, -5, -12, -60};
    EXPECT_DOUBLE_EQ(LoudestDb(level, 0, 4), -5.0);
    EXPECT_DOUBLE_EQ(LoudestDb(level, 3, 4), -12.0);
    // An empty range (3 to 2) gives 0.
    EXPECT_DOUBLE_EQ(LoudestDb(level, 3, 2), 0.0);
    // Each level minus the loudest, held at the -30 dB floor. For example, -80 + 5 = -75 becomes
    // -30, and -12 + 5 = -7.
    std::vector<double> relative = PowerRelativeTo(level, -5.0, -30.0);
    std::vector<double> expected{-30, -15, 0, -7, -30};
    EXPECT_EQ(relative, expected);
    EXPECT_EQ(SliceOf(level, 1, 3), (std::vector<double>{-20, -5, -12}));
    // An end past the last frame is clipped, which leaves frames 3 and 4.
    EXPECT_EQ(SliceOf(level, 3, 9), (std::vector<double>{-12, -60}));
    EXPECT_TRUE(SliceOf(level, 3, 2).empty());
}

} // namespace
