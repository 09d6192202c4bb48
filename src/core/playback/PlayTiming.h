// The arithmetic of the two playback timers for a play range of n samples at a speed.
#pragma once

#include "core/playback/PlaySpeed.h"

struct PlayTiming {
    int durationMs; // whole milliseconds the range sounds at the speed, truncated
};

// The position timer ticks every 47 ms and places the line where the sound is. The end is no
// time of the clock: when a tick finds that the device has played the last sample, the end
// timer is started once and ends the play 100 ms later.
constexpr int kPlayTickMs = 47;
constexpr int kPlayEndDelayMs = 100;

// At 100 % the range's own duration; slower, the duration of the stretched sound (a range
// of d ms sounds about 2d ms at 50 %).
inline PlayTiming ComputePlayTiming(int n, int sampleRate, int speedPercent = kNormalSpeed) {
    const int played = StretchedLength(n, speedPercent);
    PlayTiming t;
    t.durationMs = static_cast<int>(static_cast<double>(played) / sampleRate * 1000.0);
    return t;
}
