// Writing 16-bit mono samples as a WAV file with the canonical 44-byte header, the form the
// program reads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes (or replaces) path; false when it cannot be written completely.
bool WriteMonoWavFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
