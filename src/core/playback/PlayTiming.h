// The arithmetic of the two playback timers for a play range of n samples at a speed.
#pragma once

#include "core/playback/PlaySpeed.h"

struct PlayTiming {
    int durationMs;    // whole milliseconds the range sounds at the speed, truncated
    int endIntervalMs; // when the end-of-playback timer fires
};

// The position timer ticks every 47 ms and places the line where the sound is; the end timer
// fires 100 ms after the sound's end.
constexpr int kPlayTickMs = 47;
constexpr int kPlayEndDelayMs = 100;

// At 100 % the range's own duration; slower, the duration of the stretched sound (a range
// of d ms ends after about 2d + 100 ms at 50 %).
inline PlayTiming ComputePlayTiming(int n, int sampleRate, int speedPercent = kNormalSpeed) {
    const int played = StretchedLength(n, speedPercent);
    PlayTiming t;
    t.durationMs = static_cast<int>(static_cast<double>(played) / sampleRate * 1000.0);
    t.endIntervalMs =
        static_cast<int>(static_cast<double>(played) * 1000.0 / sampleRate) + kPlayEndDelayMs;
    return t;
}
