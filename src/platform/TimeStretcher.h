// TimeStretcher: plays a run of 16-bit samples slower with the pitch kept (SoundTouch's
// time-stretching), producing the output piece by piece as the speaker asks for it, so that
// the first sound never waits for the whole run to be stretched. At 100 % the samples pass
// unchanged, bit for bit.
// The stretching works in overlapping sequences of some tens of milliseconds, each copied
// from the input as it is; padded with silence, the last sequence would copy the run's end
// once and then silence, cutting the end of a slowed play short by up to a sequence. So the
// input goes on past the run's end with the run mirrored there (a continuation without a
// click), and the caller takes StretchedLength(frames, speed) frames: the run's end then
// falls on the last of them.
// Not thread-safe: one thread at a time (the sound player's audio callback).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

class TimeStretcher {
public:
    TimeStretcher();
    ~TimeStretcher();
    TimeStretcher(const TimeStretcher&) = delete;
    TimeStretcher& operator=(const TimeStretcher&) = delete;

    // Starts over at the first of `frames` frames of `channels` interleaved samples. The
    // samples are not copied: they must stay in place while this stretcher reads them.
    void Start(const int16_t* samples, int frames, int channels, int sampleRate, int speedPercent);
    // Writes the next `frames` output frames. At 100 %, silence once the run has been copied;
    // slower, the stretched mirrored continuation past StretchedLength(frames, speed).
    void Read(int16_t* out, int frames);

private:
    void ReadStretched(int16_t* out, int frames);
    void FeedUntil(int frames);
    void FeedContinuation(int frames);

    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    const int16_t* m_samples = nullptr;
    int m_frames = 0;
    int m_channels = 1;
    int m_speed = 100;
    int m_fed = 0;           // frames of the run handed to SoundTouch, or copied at 100 %
    int64_t m_continued = 0; // frames of the mirrored continuation handed to SoundTouch
    std::vector<float> m_in, m_out;
};
