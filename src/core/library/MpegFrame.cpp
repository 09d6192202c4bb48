/*
 * Reads the fields of an MPEG audio frame header and an ID3v2 tag header from raw bytes.
 * HasMpegFrameSync tests the first two header bytes. Layer3FrameLength adds the bit rate, sample
 * rate and padding of the third byte, and returns 0 for anything that is not a usable layer III
 * header. The two other Layer3 readers rely on that 0 before they index their tables. Every reader
 * first checks that the bytes it reads lie inside the string.
 */
#include "core/library/MpegFrame.h"

#include <cstdint>

namespace {

// Values of the two-bit version field (bits 4-3 of the second header byte) and layer field (bits
// 2-1); the reserved values are refused.
constexpr int kReservedVersion = 1; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
constexpr int kMpeg1 = 3;
constexpr int kMpeg2 = 2;
constexpr int kReservedLayer = 0; // 3: layer I, 2: layer II, 1: layer III
constexpr int kLayer3 = 1;
constexpr size_t kId3HeaderBytes = 10;

uint8_t byteAt(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]);
}

int versionOf(uint8_t second) {
    return (second >> 3) & 3;
}

int layerOf(uint8_t second) {
    return (second >> 1) & 3;
}

} // namespace

bool HasMpegFrameSync(const std::string& bytes, size_t at) {
    // at + 2 < at catches wrap-around of a huge at, so byteAt never reads past the end.
    if (at + 2 > bytes.size() || at + 2 < at)
        return false;
    const uint8_t second = byteAt(bytes, at + 1);
    return byteAt(bytes, at) == 0xFF && (second & 0xE0) == 0xE0 &&
           versionOf(second) != kReservedVersion && layerOf(second) != kReservedLayer;
}

size_t Layer3FrameLength(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size() || at + 4 < at || !HasMpegFrameSync(bytes, at))
        return 0;
    const int version = versionOf(byteAt(bytes, at + 1));
    const int layer = layerOf(byteAt(bytes, at + 1));
    const int bitrateIndex = byteAt(bytes, at + 2) >> 4;
    const int rateIndex = (byteAt(bytes, at + 2) >> 2) & 3;
    const int padding = (byteAt(bytes, at + 2) >> 1) & 1;
    // Refusing these keeps every index into the tables below within 1-14 for bit rates and 0-2 for
    // sample rates.
    if (layer != kLayer3 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static const int kMpeg1Kbps[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
    static const int kMpeg2Kbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kMpeg1Rates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == kMpeg1;
    const int kbps = mpeg1 ? kMpeg1Kbps[bitrateIndex] : kMpeg2Kbps[bitrateIndex];
    // MPEG-2 halves the MPEG-1 rates and the remaining version quarters them: rateIndex 0 gives
    // 44100, 22050 or 11025 Hz.
    const int rate = kMpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == kMpeg2 ? 2 : 4);
    const int samplesPerSlot = mpeg1 ? 144 : 72;
    // Example: MPEG-1 at 128 kbps and 44100 Hz gives 144 * 128 * 1000 / 44100 = 417 by integer
    // division, 418 with the padding bit set.
    return static_cast<size_t>(samplesPerSlot * kbps * 1000 / rate + padding);
}

int Layer3SampleRate(const std::string& bytes, size_t at) {
    // A nonzero length proves the header bytes exist and rateIndex is below 3.
    if (Layer3FrameLength(bytes, at) == 0)
        return 0;
    static const int kMpeg1Rates[] = {44100, 48000, 32000};
    const int version = versionOf(byteAt(bytes, at + 1));
    const int rateIndex = (byteAt(bytes, at + 2) >> 2) & 3;
    return kMpeg1Rates[rateIndex] / (version == kMpeg1 ? 1 : version == kMpeg2 ? 2 : 4);
}

int Layer3FrameSamples(const std::string& bytes, size_t at) {
    if (Layer3FrameLength(bytes, at) == 0)
        return 0;
    return versionOf(byteAt(bytes, at + 1)) == kMpeg1 ? 1152 : 576;
}

size_t Id3v2TagLength(const std::string& bytes) {
    if (bytes.size() < kId3HeaderBytes || bytes.compare(0, 3, "ID3") != 0)
        return 0;
    size_t size = 0;
    for (size_t i = 6; i < kId3HeaderBytes; ++i)
        size = (size << 7) | (byteAt(bytes, i) & 0x7F);
    // Bit 4 of the flags byte marks a 10-byte footer after the body, counted in the length.
    const bool footer = (byteAt(bytes, 5) & 0x10) != 0;
    return kId3HeaderBytes + size + (footer ? kId3HeaderBytes : 0);
}
