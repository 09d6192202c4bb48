// The play image: header fields and samples.
#include <gtest/gtest.h>

#include "core/wave/PlayImage.h"

namespace {
// Reads little-endian. The top byte is cast before the shift by 24 because a byte of 0x80 or more,
// promoted to int, would overflow when shifted into the sign bit.
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
std::string Tag(const std::vector<unsigned char>& b, size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

// The header has 44 bytes and one 16-bit sample adds 2. The RIFF size is 46 - 8 = 38. Format 1 is
// PCM with one channel. The byte rate is 44100 × 2 = 88200, the block align is 2, and the data
// size is 2.
TEST(PlayImage, OneSampleGivesAFortySixByteImage) {
    std::vector<unsigned char> image;
    const int16_t sample = -2;
    WritePlayImage(image, &sample, 1, 44100, 16);
    ASSERT_EQ(image.size(), 46u);
    EXPECT_EQ(Tag(image, 0), "RIFF");
    EXPECT_EQ(U32(image, 4), 38u);
    EXPECT_EQ(Tag(image, 8), "WAVE");
    EXPECT_EQ(Tag(image, 12), "fmt ");
    EXPECT_EQ(U32(image, 16), 16u);
    EXPECT_EQ(U16(image, 20), 1);
    EXPECT_EQ(U16(image, 22), 1);
    EXPECT_EQ(U32(image, 24), 44100u);
    EXPECT_EQ(U32(image, 28), 88200u);
    EXPECT_EQ(U16(image, 32), 2);
    EXPECT_EQ(U16(image, 34), 16);
    EXPECT_EQ(Tag(image, 36), "data");
    EXPECT_EQ(U32(image, 40), 2u);
    EXPECT_EQ(int16_t(U16(image, 44)), -2);
}

TEST(PlayImage, SamplesFollowTheHeaderAndTheBufferIsReused) {
    std::vector<unsigned char> image;
    const int16_t samples[] = {1, -1, 32767, -32768, 300};
    WritePlayImage(image, samples, 5, 16000, 16);
    // Five samples give 44 + 5 × 2 = 54 bytes.
    ASSERT_EQ(image.size(), 54u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(int16_t(U16(image, 44 + 2 * i)), samples[i]);
    const unsigned char* before = image.data();
    // Three samples give 50 bytes and a data size of 6. A buffer already large enough must be
    // reused, so writing a shorter image may not reallocate.
    WritePlayImage(image, samples + 1, 3, 16000, 16);
    EXPECT_EQ(image.size(), 50u);
    EXPECT_EQ(image.data(), before); // a shorter image reuses the area
    EXPECT_EQ(U32(image, 40), 6u);
    EXPECT_EQ(int16_t(U16(image, 44)), -1);
}

TEST(PlayImage, EmptyRangeGivesAHeaderWithNoData) {
    std::vector<unsigned char> image;
    // A count of zero or less gives just the header with a data size of 0, and the samples are
    // never read, so nullptr is accepted.
    WritePlayImage(image, nullptr, 0, 44100, 16);
    ASSERT_EQ(image.size(), 44u);
    EXPECT_EQ(U32(image, 40), 0u);
    WritePlayImage(image, nullptr, -5, 44100, 16);
    EXPECT_EQ(image.size(), 44u);
}
} // namespace
