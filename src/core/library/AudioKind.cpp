/*
 * Tells a WAV or MP3 recording from a file's first bytes: a RIFF or RF64 header naming WAVE is
 * WAV; otherwise an ID3 tag or MPEG frame sync at byte 0 is MP3.
 */
#include "core/library/AudioKind.h"

#include "core/library/MpegFrame.h"
#include "core/wave/WavHeader.h"

AudioKind AudioKindOf(const std::string& firstBytes) {
    const bool riff = firstBytes.compare(kWavRiffTag, 4, "RIFF") == 0 ||
                      firstBytes.compare(kWavRiffTag, 4, "RF64") == 0; // the 64-bit form
    // WAV is tried first and needs all kAudioKindBytes for the WAVE tag; a shorter start can still
    // pass as MP3.
    if (firstBytes.size() >= kAudioKindBytes && riff &&
        firstBytes.compare(kWavWaveTag, 4, "WAVE") == 0)
        return kAudioWav;
    if (firstBytes.compare(0, 3, "ID3") == 0 || HasMpegFrameSync(firstBytes, 0))
        return kAudioMp3;
    return kAudioNone;
}
