// The arithmetic of the two playback timers for a play range of n samples.
#pragma once

struct PlayTiming {
    int durationMs;    // whole milliseconds of the range, truncated
    int step;          // samples the position line advances per tick
    int endIntervalMs; // when the end-of-playback timer fires
};

// The position timer ticks every 47 ms while the countdown falls by 50 ms a tick, so the
// line ends a little before the sound; the end timer fires 100 ms after the sound's end.
constexpr int kPlayTickMs = 47;
constexpr int kPlayCountdownMs = 50;

inline PlayTiming ComputePlayTiming(int n, int sampleRate) {
    PlayTiming t;
    t.durationMs = static_cast<int>(static_cast<double>(n) / sampleRate * 1000.0);
    t.step = n / (t.durationMs / kPlayCountdownMs + 1);
    t.endIntervalMs = static_cast<int>(static_cast<double>(n) * 1000.0 / sampleRate) + 100;
    return t;
}
