/*
 * Builds and parses the canonical 44-byte PCM WAV header, and reshapes the start of an RF64 file
 * into that same layout by cutting out its ds64 chunk. WriteWavHeader derives the dependent fields
 * from a WavFormat. ReadWavHeader checks only the four tags before taking the numbers.
 * CanonicalWavHeader prepares a file's first bytes so the same offsets apply to them.
 */
#include "core/wave/WavHeader.h"

#include <algorithm>
#include <cstring>

namespace {
const int kPcmFmtBytes = 16;
const int kRiffSizeBeyondData = kWavHeaderBytes - 8; // RIFF size counts from byte 8

bool hasTag(const unsigned char* header, int at, const char* tag) {
    return std::memcmp(header + at, tag, 4) == 0;
}
} // namespace

void WriteWavHeader(unsigned char* header, const WavFormat& format) {
    // Bytes per frame: 2 channels of 16 bits give 4, so at 44100 Hz the byte rate written below is
    // 176400.
    const std::uint32_t blockAlign = std::uint32_t(format.channels) * format.bitsPerSample / 8;
    std::memcpy(header + kWavRiffTag, "RIFF", 4);
    WriteLe32(header + kWavRiffSize, kRiffSizeBeyondData + format.dataBytes);
    std::memcpy(header + kWavWaveTag, "WAVE", 4);
    std::memcpy(header + kWavFmtTag, "fmt ", 4);
    WriteLe32(header + kWavFmtSize, kPcmFmtBytes);
    WriteLe16(header + kWavFormatTag, format.formatTag);
    WriteLe16(header + kWavChannels, format.channels);
    WriteLe32(header + kWavSampleRate, format.sampleRate);
    WriteLe32(header + kWavByteRate, blockAlign * format.sampleRate);
    WriteLe16(header + kWavBlockAlign, static_cast<std::uint16_t>(blockAlign));
    WriteLe16(header + kWavBitsPerSample, format.bitsPerSample);
    std::memcpy(header + kWavDataTag, "data", 4);
    WriteLe32(header + kWavDataSize, format.dataBytes);
}

bool ReadWavHeader(const unsigned char* header, WavFormat& format) {
    if (!hasTag(header, kWavRiffTag, "RIFF") || !hasTag(header, kWavWaveTag, "WAVE") ||
        !hasTag(header, kWavFmtTag, "fmt ") || !hasTag(header, kWavDataTag, "data"))
        return false;
    format.formatTag = ReadLe16(header + kWavFormatTag);
    format.channels = ReadLe16(header + kWavChannels);
    format.sampleRate = ReadLe32(header + kWavSampleRate);
    format.bitsPerSample = ReadLe16(header + kWavBitsPerSample);
    format.dataBytes = ReadLe32(header + kWavDataSize);
    return true;
}

bool CanonicalWavHeader(const unsigned char* bytes, size_t got, unsigned char* header, size_t* held,
                        std::int64_t* dataOffset, std::uint64_t* ds64DataBytes) {
    size_t skipped = 0;
    // An RF64 file must supply at least 36 bytes, because the ds64 size is read at 16 and its
    // 64-bit data size at 28. The largest accepted chunk is 256 bytes, which puts the end of the
    // fmt and data chunks at byte 308, and that is kWavHeadBytes.
    if (got >= kWavWaveTag && std::memcmp(bytes + kWavRiffTag, "RF64", 4) == 0) {
        if (got < kRf64Ds64DataSize + 8 || std::memcmp(bytes + kRf64Ds64Tag, "ds64", 4) != 0) {
            return false;
        }
        const std::uint32_t size = ReadLe32(bytes + kRf64Ds64Size);
        if (size < kRf64Ds64Least || size > kRf64Ds64Most) {
            return false;
        }
        *ds64DataBytes = ReadLe64(bytes + kRf64Ds64DataSize);
        skipped = 8 + size;
    }
    // The first 12 bytes are copied unchanged, so an RF64 header keeps its "RF64" tag and 32-bit
    // size. The rest comes from after the ds64 chunk: a ds64 size of 28 skips 36 bytes and gives a
    // dataOffset of 80.
    const size_t first = std::min<size_t>(got, kWavFmtTag);
    std::memcpy(header, bytes, first);
    const size_t rest = got > kWavFmtTag + skipped ? got - kWavFmtTag - skipped : 0;
    std::memcpy(header + kWavFmtTag, bytes + kWavFmtTag + skipped,
                std::min<size_t>(rest, kWavHeaderBytes - kWavFmtTag));
    *held = first + std::min<size_t>(rest, kWavHeaderBytes - kWavFmtTag);
    *dataOffset = kWavHeaderBytes + static_cast<std::int64_t>(skipped);
    return true;
}
