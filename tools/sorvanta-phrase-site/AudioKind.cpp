#include "AudioKind.h"

#include "core/library/AudioKind.h"

#include <cstdint>

namespace {

// The length in bytes of the layer III frame whose header starts at bytes[at], or 0 when
// there is no valid header there (free-format frames are not accepted).
size_t Layer3FrameLength(const std::string& bytes, size_t at) {
    if (at + 4 > bytes.size())
        return 0;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0)
        return 0;
    const int version = (byte(1) >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    const int layer = (byte(1) >> 1) & 3;   // 1: layer III
    const int bitrateIndex = byte(2) >> 4;
    const int rateIndex = (byte(2) >> 2) & 3;
    const int padding = (byte(2) >> 1) & 1;
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    static const int kMpeg1Kbps[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
    static const int kMpeg2Kbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kMpeg1Rates[] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int kbps = mpeg1 ? kMpeg1Kbps[bitrateIndex] : kMpeg2Kbps[bitrateIndex];
    const int rate = kMpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int samplesPerSlot = mpeg1 ? 144 : 72;
    return static_cast<size_t>(samplesPerSlot * kbps * 1000 / rate + padding);
}

// The length of an ID3v2 tag at the start of bytes (header, body and footer), else 0.
size_t Id3v2Length(const std::string& bytes) {
    if (bytes.size() < 10 || bytes.compare(0, 3, "ID3") != 0)
        return 0;
    size_t size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<uint8_t>(bytes[i]) & 0x7F);
    const bool footer = (static_cast<uint8_t>(bytes[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

} // namespace

bool LooksLikeMp3(const std::string& bytes) {
    const size_t first = Id3v2Length(bytes);
    const size_t length = Layer3FrameLength(bytes, first);
    return length > 0 && Layer3FrameLength(bytes, first + length) > 0;
}

bool LooksLikeWav(const std::string& bytes) {
    return AudioKindOf(bytes) == kAudioWav;
}
