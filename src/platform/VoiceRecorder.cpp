/*
 * Records mono 16-bit input into a buffer sized at Start. Start opens and unpauses the capture
 * device, SDL's audio thread appends through Capture and publishes the count, and Stop closes the
 * device before handing over the filled part, so the buffer is not read while the callback can
 * still write it.
 */
#include "platform/VoiceRecorder.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/AudioSubsystem.h"

VoiceRecorder::~VoiceRecorder() {
    Stop();
}

bool VoiceRecorder::Start(int sampleRate, int samples) {
    // Stopping first closes any device left open by an earlier recording and discards its samples,
    // so only one capture callback writes at a time.
    Stop();
    m_error.clear();
    if (sampleRate <= 0 || samples <= 0) {
        m_error = "nothing to record";
        return false;
    }
    if (!StartAudioSubsystem(m_error))
        return false;
    m_samples.assign(size_t(samples), 0);
    m_count.store(0, std::memory_order_release);
    m_sampleRate = sampleRate;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &VoiceRecorder::Capture;
    wanted.userdata = this;
    m_device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
    if (m_device == 0) {
        m_error = SDL_GetError();
        if (m_error.empty())
            m_error = "no input device";
        m_samples.clear();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void VoiceRecorder::Capture(void* recorder, unsigned char* stream, int bytes) {
    VoiceRecorder* self = static_cast<VoiceRecorder*>(recorder);
    const int count = self->m_count.load(std::memory_order_relaxed);
    const int room = int(self->m_samples.size()) - count;
    // Only whole samples that still fit are taken; once the buffer is full, each later callback
    // returns at once and the device's data is dropped.
    const int take = std::min(room, bytes / 2);
    if (take <= 0)
        return;
    std::memcpy(self->m_samples.data() + count, stream, size_t(take) * 2);
    self->m_count.store(count + take, std::memory_order_release);
}

std::vector<int16_t> VoiceRecorder::Stop() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device); // waits for the callback under way
        m_device = 0;
    }
    std::vector<int16_t> recorded;
    // The swap leaves m_samples empty, so Wanted() is 0 after Stop.
    recorded.swap(m_samples);
    recorded.resize(size_t(m_count.load(std::memory_order_acquire)));
    m_count.store(0, std::memory_order_release);
    return recorded;
}
