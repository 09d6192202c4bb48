/*
 * Fills a caller-owned vector with a mono WAV image: a PCM header (format tag 1) built from
 * WavFormat, then each sample written little-endian after it. A count of zero or less gives a
 * header with no data.
 */
#include "core/wave/PlayImage.h"

#include "core/wave/WavHeader.h"

void WritePlayImage(std::vector<unsigned char>& image, const int16_t* samples, int count,
                    int sampleRate, int quantBit) {
    const uint32_t n = count > 0 ? uint32_t(count) : 0;
    image.resize(kWavHeaderBytes + 2 * size_t(n));
    WavFormat format;
    format.formatTag = 1;
    format.channels = 1;
    format.sampleRate = uint32_t(sampleRate);
    format.bitsPerSample = uint16_t(quantBit);
    format.dataBytes = 2 * n;
    unsigned char* p = image.data();
    WriteWavHeader(p, format);
    for (uint32_t i = 0; i < n; ++i)
        WriteLe16(p + kWavHeaderBytes + 2 * i, uint16_t(samples[i]));
}
