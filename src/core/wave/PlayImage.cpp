#include "core/wave/PlayImage.h"

#include <cstring>

namespace {
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutU16(unsigned char* p, uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
} // namespace

void WritePlayImage(std::vector<unsigned char>& image, const int16_t* samples, int count,
                    int sampleRate, int quantBit) {
    const uint32_t n = count > 0 ? uint32_t(count) : 0;
    const uint32_t blockAlign = uint32_t(quantBit) / 8;
    image.resize(44 + 2 * size_t(n));
    unsigned char* p = image.data();
    std::memcpy(p, "RIFF", 4);
    PutU32(p + 4, 36 + 2 * n);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    PutU32(p + 16, 16);
    PutU16(p + 20, 1);
    PutU16(p + 22, 1);
    PutU32(p + 24, uint32_t(sampleRate));
    PutU32(p + 28, blockAlign * uint32_t(sampleRate));
    PutU16(p + 32, uint16_t(blockAlign));
    PutU16(p + 34, uint16_t(quantBit));
    std::memcpy(p + 36, "data", 4);
    PutU32(p + 40, 2 * n);
    for (uint32_t i = 0; i < n; ++i)
        PutU16(p + 44 + 2 * i, uint16_t(samples[i]));
}
