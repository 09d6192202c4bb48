// Building WAV files byte by byte for the reader tests: a canonical 44-byte header whose
// fields can be spoilt one at a time, followed by interleaved 16-bit samples.
#pragma once

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

struct WavHeader {
    std::string riff = "RIFF";
    std::string wave = "WAVE";
    std::string fmt = "fmt ";
    std::int16_t formatTag = 1;
    std::int16_t channels = 1;
    std::int32_t sampleRate = 44100;
    std::int16_t bitsPerSample = 16;
    std::string data = "data";
    std::int64_t dataBytes = -1; // -1: the size of the samples given
};

inline void putLe(std::string& bytes, std::int64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// samples are interleaved sample frames.
inline std::string wavBytes(const WavHeader& h, const std::vector<std::int16_t>& samples) {
    std::int64_t dataBytes =
        h.dataBytes >= 0 ? h.dataBytes : static_cast<std::int64_t>(samples.size()) * 2;
    std::string bytes = h.riff;
    putLe(bytes, 36 + dataBytes, 4);
    bytes += h.wave + h.fmt;
    putLe(bytes, 16, 4);
    putLe(bytes, h.formatTag, 2);
    putLe(bytes, h.channels, 2);
    putLe(bytes, h.sampleRate, 4);
    putLe(bytes, h.sampleRate * 2 * h.channels, 4);
    putLe(bytes, 2 * h.channels, 2);
    putLe(bytes, h.bitsPerSample, 2);
    bytes += h.data;
    putLe(bytes, dataBytes, 4);
    for (std::int16_t s : samples) {
        putLe(bytes, s, 2);
    }
    return bytes;
}

// A file in the test's temporary folder, removed with the object. Its name carries the
// process id: the tests run side by side, each in a process of its own.
class TempFile {
public:
    explicit TempFile(const std::string& bytes, const std::string& name = "sorvanta_test.wav")
        : m_path(std::string(::testing::TempDir()) + std::to_string(getpid()) + "_" + name) {
        std::FILE* f = std::fopen(m_path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    const char* path() const { return m_path.c_str(); }

private:
    std::string m_path;
};
