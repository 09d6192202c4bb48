// The MPEG frame headers and the ID3v2 tag at the start of an MP3 file, with frame lengths
// worked by hand from the standard's table: 144 * bit rate / sample rate (+ padding) for
// MPEG-1 layer III, 72 * ... for MPEG-2 and 2.5.
#include <gtest/gtest.h>

#include <string>

#include "core/library/MpegFrame.h"

namespace {

std::string bytes(std::initializer_list<unsigned char> list) {
    return std::string(list.begin(), list.end());
}

TEST(MpegFrame, Layer3FrameLengthsAndRefusals) {
    const struct {
        const char* what;
        std::string header;
        bool sync;
        size_t length;
        int rate = 0, samples = 0;
    } cases[] = {
        {"MPEG-1, 128 kbit/s, 44,100 Hz", bytes({0xFF, 0xFB, 0x90, 0x00}), true, 417, 44100, 1152},
        {"the same, padded", bytes({0xFF, 0xFB, 0x92, 0x00}), true, 418, 44100, 1152},
        {"MPEG-1, 320 kbit/s, 32,000 Hz", bytes({0xFF, 0xFB, 0xE8, 0x00}), true, 1440, 32000, 1152},
        {"MPEG-2, 64 kbit/s, 22,050 Hz", bytes({0xFF, 0xF3, 0x80, 0x00}), true, 208, 22050, 576},
        {"MPEG-2.5, 64 kbit/s, 11,025 Hz", bytes({0xFF, 0xE3, 0x80, 0x00}), true, 417, 11025, 576},
        {"layer II", bytes({0xFF, 0xFD, 0x90, 0x00}), true, 0},
        {"free format", bytes({0xFF, 0xFB, 0x00, 0x00}), true, 0},
        {"bit rate index 15", bytes({0xFF, 0xFB, 0xF0, 0x00}), true, 0},
        {"reserved sample rate", bytes({0xFF, 0xFB, 0x9C, 0x00}), true, 0},
        {"reserved version", bytes({0xFF, 0xEB, 0x90, 0x00}), false, 0},
        {"reserved layer", bytes({0xFF, 0xF9, 0x90, 0x00}), false, 0},
        {"no sync", bytes({0xFF, 0x1B, 0x90, 0x00}), false, 0},
        {"three bytes only", bytes({0xFF, 0xFB, 0x90}), true, 0},
        {"one byte only", bytes({0xFF}), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasMpegFrameSync(c.header, 0), c.sync);
        EXPECT_EQ(Layer3FrameLength(c.header, 0), c.length);
        EXPECT_EQ(Layer3FrameLength("ab" + c.header, 2), c.length); // read where asked
        EXPECT_EQ(Layer3SampleRate(c.header, 0), c.rate);
        EXPECT_EQ(Layer3FrameSamples(c.header, 0), c.samples);
    }
    EXPECT_FALSE(HasMpegFrameSync(bytes({0xFF, 0xFB}), 1));
    EXPECT_EQ(Layer3FrameLength(bytes({0xFF, 0xFB, 0x90, 0x00}), std::string::npos), 0u);
}

TEST(MpegFrame, Id3v2TagLengthCountsHeaderBodyAndFooter) {
    // The size is four 7-bit bytes: 0x02 0x01 is 2 * 128 + 1 = 257.
    EXPECT_EQ(Id3v2TagLength(bytes({'I', 'D', '3', 4, 0, 0x00, 0, 0, 0x02, 0x01})), 267u);
    EXPECT_EQ(Id3v2TagLength(bytes({'I', 'D', '3', 4, 0, 0x10, 0, 0, 0x02, 0x01})), 277u);
    EXPECT_EQ(Id3v2TagLength(bytes({'I', 'D', '3', 4, 0, 0x00, 0, 0, 0x00})), 0u); // short
    EXPECT_EQ(Id3v2TagLength(bytes({'T', 'A', 'G', 4, 0, 0x00, 0, 0, 0x02, 0x01})), 0u);
}

} // namespace
