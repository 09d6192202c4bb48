// TimeStretcher: plays a run of 16-bit samples slower with the pitch kept (SoundTouch's
// time-stretching), producing the output piece by piece as the speaker asks for it, so that
// the first sound never waits for the whole run to be stretched. At 100 % the samples pass
// unchanged, bit for bit.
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
    // Writes the next `frames` output frames; silence once the stretched sound has run out.
    void Read(int16_t* out, int frames);

private:
    void ReadStretched(int16_t* out, int frames);
    void FeedUntil(int frames);

    std::unique_ptr<soundtouch::SoundTouch> m_touch;
    const int16_t* m_samples = nullptr;
    int m_frames = 0;
    int m_channels = 1;
    int m_speed = 100;
    int m_fed = 0;          // frames handed to SoundTouch, or copied at 100 %
    bool m_flushed = false; // the input is all in and SoundTouch has been told so
    std::vector<float> m_in, m_out;
};
