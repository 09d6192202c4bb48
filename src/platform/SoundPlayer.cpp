#include "platform/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "core/wave/WavHeader.h"
#include "platform/AudioSubsystem.h"
#include "platform/TimeStretcher.h"

namespace {

SDL_AudioDeviceID g_device = 0;  // the open device, 0 when none
SoundPlayer* g_player = nullptr; // the player whose play goes on (on the device or the clock)
std::string g_deviceError;

// Keeps the audio callback out while the GUI thread reads or changes what it uses.
class DeviceLock {
public:
    explicit DeviceLock(bool onDevice) : m_device(onDevice ? g_device : 0) {
        if (m_device != 0)
            SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock() {
        if (m_device != 0)
            SDL_UnlockAudioDevice(m_device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

} // namespace

SoundPlayer::SoundPlayer() : m_stretcher(std::make_unique<TimeStretcher>()) {}

SoundPlayer::~SoundPlayer() {
    if (g_player == this)
        Stop();
}

bool SoundPlayer::Create(size_t size, const void* image) {
    if (g_player == this)
        Stop(); // the callback reads the samples
    m_samples.clear();
    m_sampleRate = 0;
    m_channels = 0;
    const auto* p = static_cast<const unsigned char*>(image);
    WavFormat format;
    if (!p || size < size_t(kWavHeaderBytes) || !ReadWavHeader(p, format))
        return false;
    if (format.formatTag != 1 || format.bitsPerSample != 16 || format.channels == 0 ||
        format.sampleRate == 0 || format.dataBytes < 2 || format.dataBytes > size - kWavHeaderBytes)
        return false;
    m_samples.resize(format.dataBytes / 2);
    for (size_t i = 0; i < m_samples.size(); ++i)
        m_samples[i] = int16_t(ReadLe16(p + kWavHeaderBytes + 2 * i));
    m_sampleRate = int(format.sampleRate);
    m_channels = format.channels;
    return true;
}

void SoundPlayer::SetSpeed(int speedPercent) {
    m_speed = speedPercent;
    DeviceLock lock(m_clock == Clock::kDevice);
    if (m_schedule)
        m_schedule->SetSpeed(speedPercent);
}

void SoundPlayer::SetLoop(bool loop) {
    m_loop = loop;
    DeviceLock lock(m_clock == Clock::kDevice);
    if (m_schedule)
        m_schedule->SetLoop(loop);
}

bool SoundPlayer::Play() {
    Stop();
    if (!IsOk())
        return false;
    StartSchedule(Frames(), m_sampleRate);
    if (!StartAudioSubsystem(g_deviceError)) {
        StartClock();
        return false;
    }
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = m_sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Uint8(m_channels);
    // Short device buffers: closing the device waits for the buffer in play, so this is
    // what a stop costs (about 12 ms at 44,100 Hz), and each callback stretches only this
    // much, so the first sound comes at once at any speed.
    wanted.samples = 512;
    wanted.callback = &SoundPlayer::FillDevice;
    wanted.userdata = this;
    m_deviceFrames = 0;
    SDL_AudioSpec obtained;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (g_device == 0) {
        g_deviceError = SDL_GetError();
        StartClock();
        return false;
    }
    m_deviceLatencyFrames = 2 * int(obtained.samples);
    m_clock = Clock::kDevice;
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void SoundPlayer::KeepTime(int frames, int sampleRate) {
    Stop();
    if (frames <= 0 || sampleRate <= 0)
        return;
    StartSchedule(frames, sampleRate);
    StartClock();
}

void SoundPlayer::StartSchedule(int frames, int sampleRate) {
    m_schedule = std::make_unique<PlaySchedule>(frames, sampleRate, m_speed, m_loop);
    m_clockRate = sampleRate;
    g_player = this;
}

void SoundPlayer::StartClock() {
    m_clock = Clock::kElapsed;
    m_clockStart = std::chrono::steady_clock::now();
}

PlayPosition SoundPlayer::Position() {
    if (m_clock == Clock::kIdle || !m_schedule)
        return PlayPosition{};
    if (m_clock == Clock::kDevice) {
        DeviceLock lock(true);
        return m_schedule->At(PlayedOnDevice());
    }
    // Without a device the schedule is taken as fast as time passes.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - m_clockStart)
                             .count();
    const int64_t due = int64_t(elapsed) * m_clockRate / 1000;
    while (m_schedule->Produced() < due) {
        const int64_t ahead = due - m_schedule->Produced();
        if (m_schedule->Take(int(std::min<int64_t>(ahead, 1 << 20))).kind == PlayPiece::kEnd)
            break;
    }
    return m_schedule->At(std::min(due, m_schedule->Produced()));
}

int64_t SoundPlayer::ConsumedFrames() {
    if (m_clock != Clock::kDevice || !m_schedule)
        return 0;
    DeviceLock lock(true);
    return m_schedule->Produced();
}

int64_t SoundPlayer::PlayedFrames() {
    if (m_clock != Clock::kDevice || !m_schedule)
        return 0;
    DeviceLock lock(true);
    return PlayedOnDevice();
}

// The device plays what it took a buffer or two later: a sample counts as played once the
// device has taken that much more after it (silence past the end included).
int64_t SoundPlayer::PlayedOnDevice() const {
    const int64_t played = std::max<int64_t>(m_deviceFrames - m_deviceLatencyFrames, 0);
    return std::min(played, m_schedule->Produced());
}

// SDL's audio thread, under the device lock: what the device takes now is the schedule's
// next pieces, stretched as they are asked for.
void SoundPlayer::FillDevice(void* player, unsigned char* stream, int bytes) {
    auto* self = static_cast<SoundPlayer*>(player);
    const int frameBytes = int(sizeof(int16_t)) * std::max(self->m_channels, 1);
    self->Fill(reinterpret_cast<int16_t*>(stream), bytes / frameBytes);
    self->m_deviceFrames += bytes / frameBytes;
}

void SoundPlayer::Fill(int16_t* out, int frames) {
    const size_t frameBytes = sizeof(int16_t) * size_t(m_channels);
    int done = 0;
    while (done < frames) {
        const PlayPiece piece = m_schedule->Take(frames - done);
        int16_t* at = out + size_t(done) * m_channels;
        if (piece.kind == PlayPiece::kEnd) {
            std::memset(at, 0, size_t(frames - done) * frameBytes);
            return;
        }
        if (piece.kind == PlayPiece::kGap) {
            std::memset(at, 0, size_t(piece.length) * frameBytes);
        } else {
            if (piece.startsRepetition)
                m_stretcher->Start(m_samples.data(), Frames(), m_channels, m_sampleRate,
                                   piece.speed);
            m_stretcher->Read(at, piece.length);
        }
        done += piece.length;
    }
}

void SoundPlayer::Stop() {
    if (g_device != 0) {
        SDL_PauseAudioDevice(g_device, 1);
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
    }
    if (g_player) {
        g_player->m_clock = Clock::kIdle;
        g_player = nullptr;
    }
}

const std::string& SoundPlayer::DeviceError() {
    return g_deviceError;
}

bool SoundPlayer::IsPlaying() {
    return g_device != 0;
}
