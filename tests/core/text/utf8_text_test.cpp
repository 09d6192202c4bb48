// File names as bytes: what is UTF-8, and how other bytes are shown.
#include <gtest/gtest.h>

#include <string>

#include "core/text/Utf8Text.h"

TEST(Utf8Text, OtherBytesAreShownAsReplacementCharacters) {
    // U+FFFD in UTF-8; each byte that is not part of a valid sequence becomes one of these, as the
    // counts in the cases show.
    const std::string replacement = "\xEF\xBF\xBD";
    // In the Shift_JIS case the last byte is an ASCII K and is kept; the cut character's two bytes
    // and the overlong pair each give two replacements.
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
        std::string shown;
    } cases[] = {
        {"ASCII", "ph.wav", true, "ph.wav"},
        {"Japanese in UTF-8", "\xE7\xB7\xB4\xE7\xBF\x92.wav", true, "\xE7\xB7\xB4\xE7\xBF\x92.wav"},
        {"Shift_JIS (練習)", "\x97\xFB\x8F\x4B.wav", false,
         replacement + replacement + replacement + "K.wav"},
        {"Latin-1 (café)", "caf\xE9.wav", false, "caf" + replacement + ".wav"},
        {"a character cut at the end", "a\xE7\xB7", false, "a" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", false, replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", false, replacement + replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8);
        EXPECT_EQ(WithReplacementCharacters(c.bytes), c.shown);
        // Whatever the input, the replaced text must itself pass as UTF-8.
        EXPECT_TRUE(IsUtf8Text(WithReplacementCharacters(c.bytes)));
    }
}
