// Playing slower with the pitch kept: the speeds the learner chooses from and the arithmetic
// that ties the stretched output to the recording. Output and recording samples are counted
// at the recording's sample rate; a speed is a percentage (100 plays as recorded).
#pragma once

#include <algorithm>
#include <cstdint>

// The speeds of the practice menu, in its order.
constexpr int kPlaySpeeds[] = {100, 90, 75, 60, 50};
constexpr int kPlaySpeedCount = sizeof(kPlaySpeeds) / sizeof(kPlaySpeeds[0]);
constexpr int kNormalSpeed = 100;

// The silence between two repetitions of a looped range.
constexpr int kLoopGapMs = 300;

// Output samples that n recording samples last at the speed, rounded to the nearest: n at
// 100 %, 2n at 50 %. A speed of 0 or less counts as 100 %.
inline int StretchedLength(int n, int speedPercent) {
    if (n <= 0)
        return 0;
    if (speedPercent <= 0)
        speedPercent = kNormalSpeed;
    return static_cast<int>((int64_t{n} * kNormalSpeed + speedPercent / 2) / speedPercent);
}

// The recording sample, counted from the range's first, that output sample `played` of a
// repetition stretched to `stretched` samples stands for: proportional, so that the end of the
// output is the end of the range. Clamped to 0 … n.
inline int RecordingOffset(int64_t played, int stretched, int n) {
    if (stretched <= 0 || played <= 0)
        return 0;
    if (played >= stretched)
        return n;
    return static_cast<int>(played * n / stretched);
}

// Output samples of the gap between repetitions.
inline int LoopGapLength(int sampleRate) {
    return static_cast<int>(int64_t{std::max(sampleRate, 0)} * kLoopGapMs / 1000);
}
