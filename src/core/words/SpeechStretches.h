// Where a recording has sound: 10 ms frames whose level stands clear of the recording's
// background, gathered into stretches that are separated by pauses. The aligner reads
// whether there is speech at all, where it begins and ends, and where it may cut the
// recording into pieces. wx-free; reentrant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A frame is sound when its level is within kSoundRangeDb of the loudest frame, at least
// kSoundMarginDb above the background (the level that a tenth of the frames do not exceed)
// and above kSilenceFloorDbfs.
constexpr double kSoundRangeDb = 40.0;
constexpr double kSoundMarginDb = 12.0;
constexpr double kSilenceFloorDbfs = -70.0;
// A recording holds speech when at least this many frames are sound.
constexpr int kMinSpeechFrames = 10;

struct FrameStretch {
    int first = 0; // first frame
    int last = -1; // last frame
};

struct SpeechStretches {
    int frameSamples = 0;                // samples per frame
    std::vector<FrameStretch> stretches; // in order; empty when there is no speech
    bool hasSpeech() const { return !stretches.empty(); }
    int soundFrames = 0;     // frames that are sound
    std::vector<bool> sound; // per frame: whether it is sound
};

// samples at sampleRate (> 0); stretches less than minPauseFrames apart are joined.
SpeechStretches FindSpeechStretches(const std::int16_t* samples, size_t count, int sampleRate,
                                    int minPauseFrames);
