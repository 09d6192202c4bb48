// The dictation check on Shift_JIS bytes: words, lower case, normalisation, masking, score.
#include <gtest/gtest.h>

#include "core/phrase/Dictation.h"

namespace {

// Shift_JIS bytes of the curly quotes and apostrophe.
const std::string kOpenQuote = "\x81\x67";
const std::string kCloseQuote = "\x81\x68";
const std::string kApostrophe = "\x81\x66";

// One row of the table: the script, what was dictated, the expected result and the expected score;
// `what` names the row through SCOPED_TRACE so a failure says which case broke.
struct CheckCase {
    const char* what;
    std::string script, dictation, result;
    int correct, total; // script words written out, of all script words
};

TEST(Dictation, WritesOutDictatedWordsAndMasksTheRest) {
    // Expected results start and end with one blank and join words with single blanks. Dictated
    // script words are written out lower-cased, keeping their punctuation and entities. Every
    // other word becomes one hyphen per byte, so "world." (6 bytes) gives "------". Matching
    // ignores case and the marks in the last row, takes "&amp;" as "and" and drops "&quot;". A
    // dictated word reveals every copy of itself, and each copy counts toward `correct`.
    const CheckCase cases[] = {
        {"one word", "Hello, world.", "hello", " hello, ------ ", 1, 2},
        {"any order and case", "Hello, world.", "WORLD hello", " hello, world. ", 2, 2},
        {"&amp; matched by and", "salt &amp; pepper", "salt and pepper", " salt &amp; pepper ", 3,
         3},
        {"& matches nothing", "salt &amp; pepper", "salt & pepper", " salt ----- pepper ", 2, 3},
        {"curly closing quote ignored", "said " + kOpenQuote + "stop" + kCloseQuote, "stop said",
         " said " + kOpenQuote + "stop" + kCloseQuote + " ", 2, 2},
        {"curly apostrophe matched by ASCII", "Let" + kApostrophe + "s go", "let's go",
         " let" + kApostrophe + "s go ", 2, 2},
        {"double blanks and a glued comma", "Yes, we can", "we  yes,  can", " yes, we can ", 3, 3},
        {"line ends are blanks", "one\ntwo", "two\none", " one two ", 2, 2},
        {"empty dictation masks all", "a bc", "", " - -- ", 0, 2},
        {"one dictated word reveals every copy", "the cat the", "the", " the --- the ", 2, 3},
        {"punctuation counts in hyphens", "(wow)!", "", " ------ ", 0, 1},
        {"&quot; ignored", "&quot;hi&quot;", "hi", " &quot;hi&quot; ", 1, 1},
        {"all the removed marks", "a.b,c?d!e\"f:g;h(i)j", "abcdefghij", " a.b,c?d!e\"f:g;h(i)j ", 1,
         1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts non-empty so the check proves the result is replaced, not appended to.
        std::string result = "untouched";
        DictationScore score;
        EXPECT_TRUE(CheckDictationText(c.script, c.dictation, result, &score));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(score.correct, c.correct);
        EXPECT_EQ(score.total, c.total);
    }
}

// A script with no words once split at blanks and line ends makes the check return false and write
// nothing; 7 and 9 are set beforehand so any write to the score would show.
TEST(Dictation, AScriptWithoutWordsLeavesTheResultAlone) {
    for (const std::string script : {"", "   ", "\n \n"}) {
        std::string result = "untouched";
        DictationScore score{7, 9};
        EXPECT_FALSE(CheckDictationText(script, "hello", result, &score));
        EXPECT_EQ(result, "untouched");
        EXPECT_EQ(score.correct, 7);
        EXPECT_EQ(score.total, 9);
    }
}

TEST(Dictation, SplitsAtBlanksAndLineEndsOnly) {
    const std::vector<std::string> expected = {"a", "b\tc", "d"};
    // A tab is no separator, so "b\tc" stays one word; runs of blanks and blanks at either end
    // give no empty words.
    EXPECT_EQ(SplitWords("  a \nb\tc   d "), expected);
    EXPECT_TRUE(SplitWords("").empty());
}

TEST(Dictation, LowerCasingLeavesTheSecondByteOfAJapaneseCharacterAlone) {
    const std::string katakanaA = "\x83\x41"; // "ア": its second byte has the value of 'A'
    // After a lead byte, LowerCaseWord must step over the whole two-byte character, or the
    // 'A'-valued second byte would be lowered and the character changed.
    EXPECT_EQ(LowerCaseWord(katakanaA + "ABC" + katakanaA), katakanaA + "abc" + katakanaA);
    EXPECT_EQ(LowerCaseWord("HeLLo"), "hello");
    const std::string halfWidthA = "\xb1"; // half-width katakana is one byte
    // A one-byte character is no lead byte, so the 'A' after it is still lowered.
    EXPECT_EQ(LowerCaseWord(halfWidthA + "A"), halfWidthA + "a");
}

TEST(Dictation, NormalisationMatchesWholeCharactersOnly) {
    // 0x88 0x81 is a kanji whose second byte equals the first byte of the curly quotes.
    const std::string kanjiThenG = std::string("\x88\x81") + "g";
    // The kanji's second byte followed by "g" has the same bytes as kOpenQuote, so a search that
    // did not step by whole characters would strip them.
    EXPECT_EQ(NormaliseWord(kanjiThenG), kanjiThenG);
    // The curly apostrophe becomes the ASCII one, which is why "let's" matches it in the table
    // above.
    EXPECT_EQ(NormaliseWord("don" + kApostrophe + "t"), "don't");
    // "&amp;" becomes "and" and "&quot;" is removed.
    EXPECT_EQ(NormaliseWord("&amp;&quot;"), "and");
}

} // namespace
