// Pieces of a long recording read from its WAV file (the canonical header, or RF64's with its
// ds64 chunk; 16-bit PCM, 1 or 2 channels; channel 1), for work on a worker thread that must not
// hold the whole recording in memory. One reader per thread. wx-free.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class WavPieces {
public:
    // False when the file cannot be opened or is not such a WAV file.
    bool Open(const std::string& path);
    int SampleRate() const { return m_rate; }
    std::int64_t Frames() const { return m_frames; }
    // Channel 1 of frames first ... first + count - 1, clamped to the file; samples the file
    // does not hold read as 0.
    std::vector<std::int16_t> Read(std::int64_t first, std::int64_t count);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    int m_rate = 0;
    int m_channels = 0;
    std::int64_t m_frames = 0;
    std::int64_t m_dataOffset = 0; // the first sample's byte in the file
};
