// Conversion between Shift_JIS bytes and UTF-8 at the boundary of the core.
#include <gtest/gtest.h>

#include "core/phrase/ShiftJis.h"

namespace {

TEST(ShiftJis, ConvertsJapaneseAndCurlyMarksBothWays) {
    const std::string utf8 = "今日は “Let’s go” ｱ";
    // The expected bytes are compared exactly, and converting them back must give the same UTF-8,
    // so Japanese text, curly marks and the half-width character each map one-to-one.
    const std::string sjis = Utf8ToShiftJis(utf8);
    EXPECT_EQ(sjis, "\x8d\xa1\x93\xfa\x82\xcd \x81\x67Let\x81\x66s go\x81\x68 \xb1");
    EXPECT_EQ(ShiftJisToUtf8(sjis), utf8);
}

TEST(ShiftJis, ReplacesWhatHasNoCounterpart) {
    const std::string emoji = "\xf0\x9f\x98\x80";
    // A character with no counterpart becomes one '?', and so does a byte that is not valid UTF-8.
    EXPECT_EQ(Utf8ToShiftJis("a" + emoji + "b"), "a?b");
    const std::string notUtf8 = "\xff";
    EXPECT_EQ(Utf8ToShiftJis("a" + notUtf8 + "b"), "a?b");
    // A lead byte at the end with no second byte gives '?'.
    EXPECT_EQ(ShiftJisToUtf8("a\x81"), "a?"); // a cut-off character
    // Long input is converted whole, not cut short.
    EXPECT_EQ(ShiftJisToUtf8(std::string(3000, 'x')), std::string(3000, 'x'));
}

// The lead bytes are 0x81–0x9F and 0xE0–0xFC; these cases probe both edges and the bytes just
// outside, and 0xB1 is a one-byte character.
TEST(ShiftJis, KnowsTheLeadBytes) {
    EXPECT_TRUE(IsShiftJisLeadByte(0x81));
    EXPECT_TRUE(IsShiftJisLeadByte(0x9f));
    EXPECT_TRUE(IsShiftJisLeadByte(0xe0));
    EXPECT_TRUE(IsShiftJisLeadByte(0xfc));
    EXPECT_FALSE(IsShiftJisLeadByte(0x80));
    EXPECT_FALSE(IsShiftJisLeadByte(0xa0));
    EXPECT_FALSE(IsShiftJisLeadByte(0xb1));
    EXPECT_FALSE(IsShiftJisLeadByte('A'));
}

} // namespace
