// VoiceRecorder: records the learner's voice from the default input device on SDL2's capture
// API, as signed 16-bit mono at the rate asked for (SDL converts where the device cannot),
// until a given number of samples has come in or Stop is called.
//
// Threads: every call on the GUI thread. SDL's audio thread runs the capture callback, which
// writes past the published count only; the count is atomic, so reading it needs no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class VoiceRecorder {
public:
    VoiceRecorder() = default;
    ~VoiceRecorder(); // closes the device
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Opens the default input device and starts recording up to `samples` samples at
    // sampleRate. False when no input device can be opened; Error() then says why.
    bool Start(int sampleRate, int samples);
    // Samples recorded so far.
    int Recorded() const { return m_count.load(std::memory_order_acquire); }
    int Wanted() const { return int(m_samples.size()); }
    bool IsFull() const { return Recorded() >= Wanted(); }
    bool IsRecording() const { return m_device != 0; }
    // Closes the device and hands over what was recorded.
    std::vector<int16_t> Stop();

    int SampleRate() const { return m_sampleRate; }
    const std::string& Error() const { return m_error; }

private:
    static void Capture(void* recorder, unsigned char* stream, int bytes);

    std::vector<int16_t> m_samples; // sized at Start; the callback fills it
    std::atomic<int> m_count{0};
    uint32_t m_device = 0; // SDL_AudioDeviceID, 0 when closed
    int m_sampleRate = 0;
    std::string m_error;
};
