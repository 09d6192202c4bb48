#include "platform/TimeStretcher.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/playback/PlaySpeed.h"

namespace {
// Input frames handed to SoundTouch at a time: small enough that the first output piece
// is ready after a few milliseconds' work, large enough to keep the calls few.
constexpr int kFeedFrames = 1024;

int16_t toSample(float value) {
    const float scaled = std::round(value * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}
} // namespace

TimeStretcher::TimeStretcher() : m_touch(std::make_unique<soundtouch::SoundTouch>()) {}

TimeStretcher::~TimeStretcher() = default;

void TimeStretcher::Start(const int16_t* samples, int frames, int channels, int sampleRate,
                          int speedPercent) {
    m_samples = samples;
    m_frames = std::max(frames, 0);
    m_channels = std::max(channels, 1);
    m_speed = speedPercent > 0 ? speedPercent : kNormalSpeed;
    m_fed = 0;
    m_continued = 0;
    if (m_speed == kNormalSpeed)
        return;
    m_touch->clear();
    m_touch->setChannels(static_cast<unsigned>(m_channels));
    m_touch->setSampleRate(static_cast<unsigned>(sampleRate));
    m_touch->setTempo(m_speed / 100.0);
}

void TimeStretcher::Read(int16_t* out, int frames) {
    if (frames <= 0)
        return;
    if (m_speed != kNormalSpeed) {
        ReadStretched(out, frames);
        return;
    }
    const int copied = std::clamp(m_frames - m_fed, 0, frames);
    if (copied > 0)
        std::memcpy(out, m_samples + size_t(m_fed) * m_channels,
                    size_t(copied) * m_channels * sizeof(int16_t));
    std::memset(out + size_t(copied) * m_channels, 0,
                size_t(frames - copied) * m_channels * sizeof(int16_t));
    m_fed += copied;
}

void TimeStretcher::ReadStretched(int16_t* out, int frames) {
    FeedUntil(frames);
    m_out.resize(size_t(frames) * m_channels);
    const int got = static_cast<int>(m_touch->receiveSamples(m_out.data(), unsigned(frames)));
    const size_t values = size_t(got) * m_channels;
    for (size_t i = 0; i < values; ++i)
        out[i] = toSample(m_out[i]);
    std::memset(out + values, 0, (size_t(frames) * m_channels - values) * sizeof(int16_t));
}

// Hands input to SoundTouch until it holds `frames` output frames: the run, then as much of
// its mirrored continuation as it takes.
void TimeStretcher::FeedUntil(int frames) {
    while (int(m_touch->numSamples()) < frames) {
        const int count = std::min(kFeedFrames, m_frames - m_fed);
        if (count <= 0) {
            if (m_frames == 0)
                return;
            FeedContinuation(kFeedFrames);
            continue;
        }
        const int16_t* from = m_samples + size_t(m_fed) * m_channels;
        m_in.resize(size_t(count) * m_channels);
        for (size_t i = 0; i < m_in.size(); ++i)
            m_in[i] = from[i] / 32768.0f;
        m_touch->putSamples(m_in.data(), unsigned(count));
        m_fed += count;
    }
}

// The run backwards from its last frame, then forwards from its first, and so on.
void TimeStretcher::FeedContinuation(int frames) {
    const int64_t period = 2 * int64_t{m_frames};
    m_in.resize(size_t(frames) * m_channels);
    for (int i = 0; i < frames; ++i) {
        const int64_t k = (m_continued + i) % period;
        const int64_t frame = k < m_frames ? m_frames - 1 - k : k - m_frames;
        const int16_t* from = m_samples + size_t(frame) * m_channels;
        for (int c = 0; c < m_channels; ++c)
            m_in[size_t(i) * m_channels + c] = from[c] / 32768.0f;
    }
    m_touch->putSamples(m_in.data(), unsigned(frames));
    m_continued += frames;
}
