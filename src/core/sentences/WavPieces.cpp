/*
 * Reads a 16-bit PCM WAV file piecewise instead of loading it whole. Open checks that the path is
 * a regular file, reads the start of the file, rewrites it into a canonical header with
 * CanonicalWavHeader, validates the format and records the rate, channel count, frame count and
 * data offset. Read then uses that offset to seek to any frame range and returns channel 1 of it.
 * Open must succeed before Read returns anything but zeros.
 */
#include "core/sentences/WavPieces.h"

#include <sys/types.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/library/FileStart.h"
#include "core/wave/WavHeader.h"

bool WavPieces::Open(const std::string& path) {
    // A FIFO would block the open until a writer came; a device could be read forever.
    if (RegularFileStatus(path) != kFileRead) {
        // Dropping any earlier file here means a failed Open leaves Read returning only zeros.
        m_file.reset();
        return false;
    }
    m_file.reset(std::fopen(path.c_str(), "rb"));
    if (!m_file)
        return false;
    unsigned char bytes[kWavHeadBytes] = {};
    const size_t got = std::fread(bytes, 1, sizeof bytes, m_file.get());
    unsigned char header[kWavHeaderBytes] = {};
    size_t held = 0;
    std::uint64_t ds64DataBytes = 0;
    // The tag is checked on the raw bytes, before CanonicalWavHeader rewrites them.
    const bool rf64 = got >= 4 && std::memcmp(bytes, "RF64", 4) == 0;
    if (!CanonicalWavHeader(bytes, got, header, &held, &m_dataOffset, &ds64DataBytes) ||
        held < size_t(kWavHeaderBytes)) {
        m_file.reset();
        return false;
    }
    if (rf64)
        std::memcpy(header + kWavRiffTag, "RIFF", 4); // the rest is the canonical header
    WavFormat format;
    if (!ReadWavHeader(header, format) || format.bitsPerSample != 16 ||
        (format.channels != 1 && format.channels != 2) || format.sampleRate == 0 ||
        format.sampleRate > std::uint32_t(INT_MAX)) { // a rate the int of SampleRate() holds
        m_file.reset();
        return false;
    }
    // An RF64 header whose size field holds kRf64SeeDs64 takes its true data size from the ds64
    // chunk.
    const std::uint64_t dataBytes =
        rf64 && format.dataBytes == kRf64SeeDs64 ? ds64DataBytes : format.dataBytes;
    m_rate = static_cast<int>(format.sampleRate);
    m_channels = format.channels;
    // Whole frames only, so trailing odd bytes are dropped: 1001 data bytes in stereo give 1001 /
    // 4 = 250 frames.
    m_frames = static_cast<std::int64_t>(dataBytes / (2u * m_channels));
    return true;
}

std::vector<std::int16_t> WavPieces::Read(std::int64_t first, std::int64_t count) {
    // Both bounds are clamped: with 100 frames, first 90 and count 20 become first 90 and count
    // 10, and a negative count becomes 0.
    first = std::max<std::int64_t>(0, std::min(first, m_frames));
    count = std::max<std::int64_t>(0, std::min(count, m_frames - first));
    std::vector<std::int16_t> samples(static_cast<size_t>(count), 0);
    if (!m_file || count == 0)
        return samples;
    // For example, a data offset of 44, first frame 10 and stereo give 44 + 10 × 4 = 84.
    const off_t at = static_cast<off_t>(m_dataOffset + first * 2 * m_channels);
    if (fseeko(m_file.get(), at, SEEK_SET) != 0)
        return samples;
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * 2 * m_channels);
    // fread counts whole frames, so after a short read only the first got samples are filled and
    // the rest stay 0.
    const size_t got =
        std::fread(bytes.data(), 2 * m_channels, static_cast<size_t>(count), m_file.get());
    // Each sample is the first little-endian 16-bit value of its frame, which is channel 1.
    for (size_t i = 0; i < got; ++i)
        samples[i] = static_cast<std::int16_t>(ReadLe16(&bytes[i * 2 * m_channels]));
    return samples;
}
