// The site's check of a recording in its data folder, stricter than the program's
// first-bytes rule (core/library/AudioKind.h): an MP3 must show two whole frame headers, not
// only a sync word. Reentrant.
#pragma once

#include <string>

// An optional ID3v2 tag, then two consecutive MPEG audio layer III frame headers (the
// second where the first frame's length says).
bool LooksLikeMp3(const std::string& bytes);

// "RIFF", a size, "WAVE".
bool LooksLikeWav(const std::string& bytes);
