// SoundPlayer: plays an in-memory PCM WAV image without blocking the caller, on SDL2 audio.
// The shape of a framework sound object: create from a memory image (the player keeps its
// own copy), play asynchronously, stop synchronously, tell whether it holds data. Beyond
// that: a speed (pitch kept, stretched piece by piece as the device asks for sound), a loop
// with a gap between repetitions, and the position of the play, taken from the frames the
// device has played (those it took, less what its buffers still hold), or from the elapsed
// time when no device plays. A play has ended once the device has played its last sample.
//
// Threads: every call on the GUI thread. The device's callback runs on SDL's audio thread
// and reads the schedule and the stretcher; calls that touch them while a sound plays hold
// SDL's device lock. One sound plays at a time: Play opens the audio device, Stop (or the
// next Play) closes it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/playback/PlaySchedule.h"
#include "core/playback/PlaySpeed.h"

class TimeStretcher;

class SoundPlayer {
public:
    SoundPlayer();
    ~SoundPlayer(); // stops the sound when it is this player's
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Copies the samples of a 16-bit PCM RIFF/WAVE image (44-byte header, as built for
    // playing). False, holding nothing, when the image is not of that form or has no samples.
    bool Create(size_t size, const void* image);
    bool IsOk() const { return !m_samples.empty(); }

    // How the play goes; may change while it plays: a new speed applies from the next
    // repetition on; ending the loop makes the repetition under way the last.
    void SetSpeed(int speedPercent);
    void SetLoop(bool loop);

    // Starts playing the held samples and returns at once. False when nothing is held or no
    // audio device can be opened (then DeviceError() says why, and the position follows the
    // clock as if the sound played).
    bool Play();
    // Keeps the time of a play of `frames` frames at `sampleRate` without any sound: the
    // position of a play that has nothing to play.
    void KeepTime(int frames, int sampleRate);
    // Where the play stands, as far as the device has played it; ended when nothing plays.
    PlayPosition Position();
    // Output frames of the play handed to the device since Play (0 without a device).
    int64_t ConsumedFrames();
    // Output frames of the play the device has played: those handed to it less the two
    // device buffers (one filled, one sounding) it may still hold (0 without a device).
    int64_t PlayedFrames();

    // Stops any sound of any player and waits until the device has let go of it.
    static void Stop();

    static const std::string& DeviceError();
    // True from a successful Play until Stop.
    static bool IsPlaying();

    int SampleRate() const { return m_sampleRate; }
    int ChannelCount() const { return m_channels; }
    const std::vector<int16_t>& Samples() const { return m_samples; }

private:
    enum class Clock { kIdle, kDevice, kElapsed };
    static void FillDevice(void* player, unsigned char* stream, int bytes);
    void Fill(int16_t* out, int frames);
    void StartSchedule(int frames, int sampleRate);
    void StartClock();
    int Frames() const { return m_channels > 0 ? int(m_samples.size()) / m_channels : 0; }
    int64_t PlayedOnDevice() const; // under the device lock

    std::vector<int16_t> m_samples; // interleaved when m_channels > 1
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_speed = kNormalSpeed;
    bool m_loop = false;

    Clock m_clock = Clock::kIdle;
    std::unique_ptr<PlaySchedule> m_schedule;           // of the play under way; the callback's
    std::unique_ptr<TimeStretcher> m_stretcher;         // the callback's
    std::chrono::steady_clock::time_point m_clockStart; // Clock::kElapsed
    int m_clockRate = 0;                                // Clock::kElapsed

    int64_t m_deviceFrames = 0;    // frames the device took since Play, silence after the end too
    int m_deviceLatencyFrames = 0; // what the device's buffers hold: two of its buffers
};
