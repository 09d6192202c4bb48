// The site's checks of recordings, stricter than the program's first-bytes rule
// (core/library/AudioKind.h): an MP3 in the data folder must be MPEG layer III frames from
// end to end, and a recording added must hold at least kMinRecordingSeconds of sound.
// Files are read in small pieces, never whole. Reentrant.
#pragma once

#include <string>

// The shortest recording added: less is a header without sound, not a phrase.
constexpr double kMinRecordingSeconds = 0.3;

// "<what> が短すぎます（0.3 秒未満）"
std::string TooShortProblem(const std::string& what);

// An optional ID3v2 tag, then two consecutive MPEG audio layer III frame headers (the
// second where the first frame's length says).
bool LooksLikeMp3(const std::string& bytes);

// "RIFF", a size, "WAVE".
bool LooksLikeWav(const std::string& bytes);

// The seconds of sound in the MP3 file open as fd, size bytes long: an optional ID3v2 tag,
// then whole layer III frames to the end, where an ID3v1 tag may follow. -1 when anything
// else is in the file (text after a few frames, a cut frame) or there is no frame.
double Mp3FileSeconds(int fd, unsigned long long size);

// The seconds of sound the chunks of the WAV file open as fd promise (its "fmt " and "data"
// chunks, the data cut to what the file holds). -1 when a chunk is missing or the format has
// no channel, no sample rate or no sample size.
double WavFileSeconds(int fd, unsigned long long size);
