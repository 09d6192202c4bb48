// The playback timers' arithmetic, with the worked cases.
#include <gtest/gtest.h>

#include "core/playback/PlayTiming.h"

namespace {
TEST(PlayTiming, WorkedCases) {
    struct Case {
        int n, rate, duration, step, end;
    } cases[] = {
        {22050, 44100, 500, 2004, 600}, // half a second: 11 steps
        {10, 44100, 0, 10, 100},        // under a millisecond
        {441000, 44100, 10000, 2194, 10100},
        {16000, 16000, 1000, 761, 1100},
    };
    for (const Case& c : cases) {
        const PlayTiming t = ComputePlayTiming(c.n, c.rate);
        EXPECT_EQ(t.durationMs, c.duration) << c.n;
        EXPECT_EQ(t.step, c.step) << c.n;
        EXPECT_EQ(t.endIntervalMs, c.end) << c.n;
    }
}
} // namespace
