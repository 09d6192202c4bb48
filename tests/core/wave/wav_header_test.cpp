// The WAV header's one description: read against headers built byte by byte by the tests'
// own builder, written and read back, and the little-endian numbers at their extremes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WavBytes.h"
#include "core/wave/WavHeader.h"

namespace {

// The header functions take raw unsigned bytes; this views the builder's string as such.
const unsigned char* bytesOf(const std::string& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

TEST(WavHeader, ReadsTheFieldsOfAHeaderBuiltByteByByte) {
    WavHeader built;
    built.channels = 2;
    built.sampleRate = 22050;
    // Four distinct bytes, so a wrong byte order in the size field shows.
    built.dataBytes = 0x01020304;
    // No samples, so the string is exactly the header.
    const std::string bytes = wavBytes(built, {});
    ASSERT_EQ(bytes.size(), size_t(kWavHeaderBytes));
    WavFormat format;
    ASSERT_TRUE(ReadWavHeader(bytesOf(bytes), format));
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, 22050u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.dataBytes, 0x01020304u);
}

TEST(WavHeader, RefusesAHeaderWithATagOutOfPlace) {
    const struct {
        const char* what;
        std::string WavHeader::*tag;
    } cases[] = {{"RIFF", &WavHeader::riff},
                 {"WAVE", &WavHeader::wave},
                 {"fmt ", &WavHeader::fmt},
                 {"data", &WavHeader::data}};
    for (const auto& c : cases) {
        WavHeader built;
        // The member pointer spoils one tag per case, the other three left valid.
        built.*c.tag = "XXXX";
        const std::string bytes = wavBytes(built, {});
        WavFormat format;
        // Seven is no value a default header holds, so any write by the reader would show.
        format.channels = 7;
        EXPECT_FALSE(ReadWavHeader(bytesOf(bytes), format)) << c.what;
        EXPECT_EQ(format.channels, 7) << c.what; // untouched
    }
}

TEST(WavHeader, WrittenHeaderReadsBackWithTheDerivedFields) {
    WavFormat written;
    written.formatTag = 1;
    written.channels = 2;
    written.sampleRate = 48000;
    written.bitsPerSample = 16;
    // Near the 32-bit limit, so the RIFF size derived from it overflows.
    written.dataBytes = 0xFFFFFFF0u;
    std::vector<unsigned char> header(kWavHeaderBytes);
    WriteWavHeader(header.data(), written);
    WavFormat read;
    ASSERT_TRUE(ReadWavHeader(header.data(), read));
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 48000u);
    EXPECT_EQ(read.dataBytes, 0xFFFFFFF0u);
    // 48000 frames a second × 2 channels × 2 bytes = 192000.
    EXPECT_EQ(ReadLe32(header.data() + kWavByteRate), 192000u); // 4 bytes a frame
    EXPECT_EQ(ReadLe16(header.data() + kWavBlockAlign), 4);
    // 0xFFFFFFF0 + 36 wraps in unsigned 32-bit arithmetic to 20, which the writer must store
    // likewise.
    EXPECT_EQ(ReadLe32(header.data() + kWavRiffSize), 0xFFFFFFF0u + 36u); // wraps as the file does
}

TEST(WavHeader, LittleEndianNumbersKeepTheirByteOrder) {
    unsigned char bytes[4] = {};
    // High bit set, to catch sign extension; the low byte must be stored first.
    WriteLe32(bytes, 0x80FF0102u);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(ReadLe32(bytes), 0x80FF0102u);
    WriteLe16(bytes, 0x8001);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(ReadLe16(bytes), 0x8001);
}

} // namespace
