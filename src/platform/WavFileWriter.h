// Writing 16-bit mono samples as a WAV file with the canonical 44-byte header, the form the
// program reads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes (or replaces) path whole or not at all (see AtomicFile.h); false when it cannot be
// written completely, and then an older file at path is left as it was.
bool WriteMonoWavFile(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
