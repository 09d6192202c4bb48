// The canonical 44-byte header of a PCM WAV file and the little-endian numbers in it: the one
// description of the layout that the reader (CWavPara), the play image, the sound player and
// the WAV writer share. Numbers in the file are little-endian whatever the host's order.
// wx-free; reentrant.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kWavHeaderBytes = 44; // the first sample's byte in the file

// Byte offsets of the header's fields.
enum WavHeaderField {
    kWavRiffTag = 0,     // "RIFF"
    kWavRiffSize = 4,    // 32 bits: the file's size less 8
    kWavWaveTag = 8,     // "WAVE"
    kWavFmtTag = 12,     // "fmt "
    kWavFmtSize = 16,    // 32 bits: 16
    kWavFormatTag = 20,  // 16 bits: 1 for PCM
    kWavChannels = 22,   // 16 bits
    kWavSampleRate = 24, // 32 bits, frames per second
    kWavByteRate = 28,   // 32 bits
    kWavBlockAlign = 32, // 16 bits: bytes per frame
    kWavBitsPerSample = 34,
    kWavDataTag = 36,  // "data"
    kWavDataSize = 40, // 32 bits: bytes of samples that follow
};

inline std::uint16_t ReadLe16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t ReadLe64(const unsigned char* p) {
    return static_cast<std::uint64_t>(ReadLe32(p)) |
           (static_cast<std::uint64_t>(ReadLe32(p + 4)) << 32);
}

// RF64, the 64-bit form: "RF64" in place of "RIFF", then after "WAVE" a "ds64" chunk with the
// 64-bit sizes, then the canonical "fmt " and "data" chunks, whose 32-bit sizes may be
// 0xFFFFFFFF ("see ds64"). Offsets in the file.
enum Rf64Field {
    kRf64Ds64Tag = 12,      // "ds64"
    kRf64Ds64Size = 16,     // 32 bits: the chunk's size, at least 24
    kRf64Ds64DataSize = 28, // 64 bits: bytes of samples
};
constexpr std::uint32_t kRf64Ds64Least = 24;
constexpr std::uint32_t kRf64Ds64Most = 256; // a larger ds64 (a long table) is not read
constexpr std::uint32_t kRf64SeeDs64 = 0xFFFFFFFF;
// The bytes a reader takes from a file's start to find its header, RF64's ds64 included.
constexpr int kWavHeadBytes = kWavHeaderBytes + 8 + kRf64Ds64Most;

// The canonical header of a file whose first got bytes are bytes (at most kWavHeadBytes):
// an RF64 file's ds64 chunk is taken out, its data size kept in ds64DataBytes. header
// receives kWavHeaderBytes (held of them filled: fewer when the file is shorter);
// dataOffset the first sample's byte in the file. False for an RF64 whose ds64 chunk is
// missing, too small or too large. The tags and numbers are not checked.
bool CanonicalWavHeader(const unsigned char* bytes, size_t got, unsigned char* header, size_t* held,
                        std::int64_t* dataOffset, std::uint64_t* ds64DataBytes);

inline void WriteLe16(unsigned char* p, std::uint16_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void WriteLe32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// What a header says.
struct WavFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
};

// Writes the kWavHeaderBytes of a PCM header: block align and byte rate follow from the
// channels and bits per sample, the RIFF size from dataBytes.
void WriteWavHeader(unsigned char* header, const WavFormat& format);

// Reads header (kWavHeaderBytes) into format; false, with format untouched, when one of the
// four tags "RIFF", "WAVE", "fmt ", "data" is not in its place. The numbers are not checked.
bool ReadWavHeader(const unsigned char* header, WavFormat& format);
