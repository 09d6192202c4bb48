// What kind of recording a file holds, told from its first bytes, not from its name.
// wx-free; reentrant.
#pragma once

#include <string>

enum AudioKind {
    kAudioNone = 0, // neither of the two below
    kAudioWav = 1,  // "RIFF", a size, "WAVE": the WAV reader decides the rest
    kAudioMp3 = 2,  // an ID3v2 tag, or an MPEG audio frame header: the decoder decides the rest
};

// Bytes needed from the start of a file to tell its kind.
constexpr size_t kAudioKindBytes = 12;

AudioKind AudioKindOf(const std::string& firstBytes);
