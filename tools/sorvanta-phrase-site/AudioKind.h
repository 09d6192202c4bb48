// Telling an MP3 recording from a WAV file (or neither) by its first bytes.
#pragma once

#include <string>

// An optional ID3v2 tag, then two consecutive MPEG audio layer III frame headers (the
// second where the first frame's length says).
bool LooksLikeMp3(const std::string& bytes);

// "RIFF", a size, "WAVE".
bool LooksLikeWav(const std::string& bytes);
