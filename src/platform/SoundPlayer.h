// SoundPlayer: plays an in-memory PCM WAV image without blocking the caller, on SDL2 audio.
// The shape of a framework sound object: create from a memory image (the player keeps its
// own copy), play asynchronously, stop synchronously, tell whether it holds data.
// GUI thread only. One sound plays at a time: the audio device is opened by Play and
// closed by Stop (or by the next Play).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SoundPlayer {
public:
    SoundPlayer() = default;
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Copies the samples of a 16-bit PCM RIFF/WAVE image (44-byte header, as built for
    // playing). False, holding nothing, when the image is not of that form or has no samples.
    bool Create(size_t size, const void* image);
    bool IsOk() const { return !m_samples.empty(); }

    // Starts playing the held samples and returns at once. False when nothing is held or no
    // audio device can be opened (then DeviceError() says why).
    bool Play();
    // Stops any sound of any player and waits until the device has let go of it.
    static void Stop();

    static const std::string& DeviceError();
    // True from a successful Play until Stop.
    static bool IsPlaying();

    int SampleRate() const { return m_sampleRate; }
    int ChannelCount() const { return m_channels; }
    const std::vector<int16_t>& Samples() const { return m_samples; }

private:
    std::vector<int16_t> m_samples; // interleaved when m_channels > 1
    int m_sampleRate = 0;
    int m_channels = 0;
};
