#include "core/wave/WavHeader.h"

#include <cstring>

namespace {
const int kPcmFmtBytes = 16;
const int kRiffSizeBeyondData = kWavHeaderBytes - 8; // RIFF size counts from byte 8

bool hasTag(const unsigned char* header, int at, const char* tag) {
    return std::memcmp(header + at, tag, 4) == 0;
}
} // namespace

void WriteWavHeader(unsigned char* header, const WavFormat& format) {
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
