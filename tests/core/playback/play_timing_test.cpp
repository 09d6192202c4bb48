// The playback timers' arithmetic, with the worked cases, and the stretched durations.
#include <gtest/gtest.h>

#include "core/playback/PlayTiming.h"

namespace {
TEST(PlayTiming, WorkedCasesAtNormalSpeed) {
    struct Case {
        int n, rate, duration;
    } cases[] = {
        {22050, 44100, 500}, // half a second
        {10, 44100, 0},      // under a millisecond
        {441000, 44100, 10000},
        {16000, 16000, 1000},
    };
    for (const Case& c : cases) {
        // durationMs = n × 1000 / rate with the fraction dropped, so 10 samples at 44100 Hz give 0
        // ms.
        const PlayTiming t = ComputePlayTiming(c.n, c.rate);
        EXPECT_EQ(t.durationMs, c.duration) << c.n;
        // Leaving out the speed acts as a speed of 100.
        const PlayTiming same = ComputePlayTiming(c.n, c.rate, 100);
        EXPECT_EQ(same.durationMs, t.durationMs);
    }
}

TEST(PlayTiming, SlowerSpeedsFollowTheStretchedSound) {
    struct Case {
        int n, rate, speed, stretched, duration;
    } cases[] = {
        {22050, 44100, 50, 44100, 1000}, // d = 500: sounds 2d
        {22050, 44100, 90, 24500, 555},
        {22050, 44100, 75, 29400, 666},
        {22050, 44100, 60, 36750, 833},
        {441000, 44100, 50, 882000, 20000},
        {3, 44100, 60, 5, 0}, // 5.0 rounds to 5
        {1, 16000, 90, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " at " << c.speed << "%");
        EXPECT_EQ(StretchedLength(c.n, c.speed), c.stretched);
        const PlayTiming t = ComputePlayTiming(c.n, c.rate, c.speed);
        EXPECT_EQ(t.durationMs, c.duration);
    }
}

TEST(PlaySpeed, OutputMapsBackProportionallyAndEndsAtTheRangesEnd) {
    // 1000 recording samples stretched to 2000 at 50 %.
    struct Case {
        int64_t played;
        int offset;
    } cases[] = {{-5, 0},     {0, 0},      {1, 0},       {2, 1},      {999, 499},
                 {1000, 500}, {1999, 999}, {2000, 1000}, {5000, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(RecordingOffset(c.played, 2000, 1000), c.offset) << c.played;
    // A stretched length of 0 gives offset 0.
    EXPECT_EQ(RecordingOffset(10, 0, 1000), 0);
    // The loop gap is 300 ms of samples: 44100 × 0.3 = 13230.
    EXPECT_EQ(LoopGapLength(44100), 13230);
    EXPECT_EQ(LoopGapLength(22050), 6615);
    EXPECT_EQ(StretchedLength(0, 50), 0);
    // A speed of 0 leaves the length unstretched.
    EXPECT_EQ(StretchedLength(100, 0), 100);
}
} // namespace
