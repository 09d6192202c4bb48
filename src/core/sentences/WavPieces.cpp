#include "core/sentences/WavPieces.h"

#include <sys/types.h>

#include <algorithm>

#include "core/wave/WavHeader.h"

bool WavPieces::Open(const std::string& path) {
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file)
        return false;
    unsigned char header[kWavHeaderBytes];
    WavFormat format;
    if (std::fread(header, 1, sizeof header, m_file.get()) != sizeof header ||
        !ReadWavHeader(header, format) || format.formatTag != 1 || format.bitsPerSample != 16 ||
        (format.channels != 1 && format.channels != 2) || format.sampleRate == 0) {
        m_file.reset();
        return false;
    }
    m_rate = static_cast<int>(format.sampleRate);
    m_channels = format.channels;
    m_frames = format.dataBytes / (2 * m_channels);
    return true;
}

std::vector<std::int16_t> WavPieces::Read(std::int64_t first, std::int64_t count) {
    first = std::max<std::int64_t>(0, std::min(first, m_frames));
    count = std::max<std::int64_t>(0, std::min(count, m_frames - first));
    std::vector<std::int16_t> samples(static_cast<size_t>(count), 0);
    if (!m_file || count == 0)
        return samples;
    const off_t at = static_cast<off_t>(kWavHeaderBytes + first * 2 * m_channels);
    if (fseeko(m_file.get(), at, SEEK_SET) != 0)
        return samples;
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * 2 * m_channels);
    const size_t got =
        std::fread(bytes.data(), 2 * m_channels, static_cast<size_t>(count), m_file.get());
    for (size_t i = 0; i < got; ++i)
        samples[i] = static_cast<std::int16_t>(ReadLe16(&bytes[i * 2 * m_channels]));
    return samples;
}
