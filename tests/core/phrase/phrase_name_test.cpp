// The phrase's base name: taken from the recording's address, checked before saving.
#include <gtest/gtest.h>

#include "core/phrase/PhraseName.h"

namespace {

TEST(PhraseName, IsTheLastSegmentWithoutTheExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://h/english/daily/phraseabc.mp3", "phraseabc"},
        {"http://h/a/abc.mp3", "abc"},
        {"http://h/a/.mp3", "a"}, // a trailing empty segment does not count
        {"http://h/a//.mp3", ""}, // an empty segment between slashes does
        {"abc.mp3", "abc"},
        {".mp3", ""},
        {"ab", ""},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(PhraseNameFromAddress(address), name) << address;
}

TEST(PhraseName, RefusesNamesThatAreNoPlainFileName) {
    const std::pair<std::string, bool> cases[] = {
        {"phrase20261215", true},
        {"it's a name", true},
        {"\x83\x41\x83\x43", true}, // Shift_JIS katakana
        {std::string(kMaxPhraseNameBytes, 'a'), true},
        {std::string(kMaxPhraseNameBytes + 1, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"a\nb", false},
        {"a\tb", false},
        {std::string("a\0b", 3), false},
        {"a\x7f", false},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafePhraseName(name), safe) << name;
}

} // namespace
