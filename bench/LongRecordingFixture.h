// The long recordings of the long-material benchmarks: the sentence tests' 38 s recording
// repeated by sox to a length in minutes at 44,100 Hz, in the temporary folder (made once,
// kept for the next run), with its transcript repeated as often beside it (<name>.txt).
#pragma once

#include <string>
#include <vector>

// The recording's path, "" when sox could not make it; transcript receives its sentences.
std::string LongRecording(int minutes, std::vector<std::string>& transcript);

// The same encoded by lame at 64 kbit/s (<name>.mp3, beside the same transcript); "" when it
// could not be made.
std::string LongMp3Recording(int minutes, std::vector<std::string>& transcript);
