// Encoding a WAV file to MP3 with the outside encoder lame (found on PATH).
#pragma once

#include <string>

// Runs "lame --quiet WAV MP3" without a shell and waits for it; true when it ends with exit
// code 0. A path that starts with "-" is passed as "./-..." so that it cannot be an option.
// The encoder is killed when the thread that started it ends (a killed add leaves no encoder
// writing on).
bool EncodeWavToMp3(const std::string& wavPath, const std::string& mp3Path);
