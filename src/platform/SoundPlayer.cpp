#include "platform/SoundPlayer.h"

#include <SDL.h>

#include <cstring>

namespace {

SDL_AudioDeviceID g_device = 0; // the open device, 0 when none
std::string g_deviceError;

uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

bool EnsureAudioSubsystem() {
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    // Left to itself SDL would turn SIGINT and SIGTERM into quit events that nobody reads,
    // and the program could no longer be ended by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        return true;
    g_deviceError = SDL_GetError();
    return false;
}

} // namespace

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Create(size_t size, const void* image) {
    m_samples.clear();
    m_sampleRate = 0;
    m_channels = 0;
    const auto* p = static_cast<const unsigned char*>(image);
    if (!p || size < 44 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0 ||
        std::memcmp(p + 12, "fmt ", 4) != 0 || std::memcmp(p + 36, "data", 4) != 0)
        return false;
    const uint16_t format = ReadU16(p + 20);
    const uint16_t channels = ReadU16(p + 22);
    const uint32_t rate = ReadU32(p + 24);
    const uint16_t bits = ReadU16(p + 34);
    const uint64_t dataSize = ReadU32(p + 40);
    if (format != 1 || bits != 16 || channels == 0 || rate == 0 || dataSize < 2 ||
        dataSize > size - 44)
        return false;
    m_samples.resize(dataSize / 2);
    for (size_t i = 0; i < m_samples.size(); ++i)
        m_samples[i] = int16_t(ReadU16(p + 44 + 2 * i));
    m_sampleRate = int(rate);
    m_channels = channels;
    return true;
}

bool SoundPlayer::Play() {
    Stop();
    if (!IsOk() || !EnsureAudioSubsystem())
        return false;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = m_sampleRate;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = Uint8(m_channels);
    // Short device buffers: closing the device waits for the buffer in play, so this is
    // what a stop costs (about 12 ms at 44,100 Hz).
    wanted.samples = 512;
    wanted.callback = nullptr; // samples are queued
    g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (g_device == 0) {
        g_deviceError = SDL_GetError();
        return false;
    }
    if (SDL_QueueAudio(g_device, m_samples.data(), Uint32(m_samples.size() * 2)) != 0) {
        g_deviceError = SDL_GetError();
        Stop();
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void SoundPlayer::Stop() {
    if (g_device == 0)
        return;
    SDL_PauseAudioDevice(g_device, 1);
    SDL_ClearQueuedAudio(g_device);
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
}

const std::string& SoundPlayer::DeviceError() {
    return g_deviceError;
}

bool SoundPlayer::IsPlaying() {
    return g_device != 0;
}
