// Decoding an MP3 file to a 16-bit PCM WAV file with the outside decoder "lame" (found by
// ToolPath, see ProgramFolder.h), as "lame --decode MP3 WAV" (no shell). Used by the day's fetch
// and by opening an MP3 of one's own. While it runs the GUI keeps repainting (see ToolRunner.h).
#pragma once

#include <string>

// The paths are file-name bytes. Returns the decoder's exit code (0 success), -1 when it
// cannot be started.
long DecodeMp3(const std::string& mp3Path, const std::string& wavPath);
