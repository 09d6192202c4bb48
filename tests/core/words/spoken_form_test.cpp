// How a script word is spoken: numbers, money, times, ordinals, marks between parts, and the
// script's words as the dictation check counts them.
#include <gtest/gtest.h>

#include "core/words/NumberWords.h"
#include "core/words/ScriptWords.h"
#include "core/words/SpokenForm.h"

namespace {

// A separator is added only once the text is non-empty, so {"one", "dollar"} gives "one dollar"
// with no leading space.
std::string joined(const Reading& reading) {
    std::string text;
    for (const std::string& word : reading)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Each reading is flattened to one string and kept in the order SpokenReadings returns, so the
// tests check that order as well as the contents.
std::vector<std::string> readingsOf(const std::string& word) {
    std::vector<std::string> out;
    for (const Reading& r : SpokenReadings(word))
        out.push_back(joined(r));
    return out;
}

struct SpokenCase {
    std::string word;                  // as the check line has it (lower case)
    std::vector<std::string> readings; // all of them, in order
};

// Where a number has several readings, the form without "and" comes before the one with it. A
// four-digit year such as 2019 or 1905 is read first as two pairs, but 2000 and 2005 get no pair
// reading. A word with nothing speakable, such as "--", gives no readings at all.
TEST(SpokenForm, WritesOutNumbersAndMarks) {
    const SpokenCase cases[] = {
        {"hello,", {"hello"}},
        {"don't", {"don't"}},
        {"john's", {"john's"}},
        {"'quoted'", {"quoted"}},
        {"well-known", {"well known"}},
        {"and/or", {"and or"}},
        {"25", {"twenty five"}},
        {"125", {"one hundred twenty five", "one hundred and twenty five"}},
        {"2019", {"twenty nineteen", "two thousand nineteen", "two thousand and nineteen"}},
        {"1905",
         {"nineteen oh five", "one thousand nine hundred five",
          "one thousand nine hundred and five"}},
        {"2000", {"two thousand"}},
        {"2005", {"two thousand five", "two thousand and five"}},
        {"1,000,000", {"one million"}},
        {"3.14", {"three point one four"}},
        {"007", {"zero zero seven"}},
        {"1st", {"first"}},
        {"22nd", {"twenty second"}},
        {"100th", {"one hundredth"}},
        {"$25", {"twenty five dollars"}},
        {"$1.", {"one dollar"}},
        {"$3.50", {"three dollars and fifty cents", "three dollars fifty", "three fifty"}},
        {"50%", {"fifty percent"}},
        {"7:30", {"seven thirty"}},
        {"7:05", {"seven oh five"}},
        {"7:00", {"seven o'clock", "seven"}},
        {"1980s",
         {"nineteen eighties", "one thousand nine hundred eighties",
          "one thousand nine hundred and eighties"}},
        {"'90s", {"nineties"}},
        {"mp3", {"mp three"}},
        {"salt&amp;pepper", {"salt and pepper"}},
        {"r&b", {"r and b"}},
        {"&quot;hi&quot;", {"hi"}},
        {"let\x81\x66s", {"let's"}},
        {"\x81\x67yes\x81\x68", {"yes"}},
        {"--", {}},
        {"(?)", {}},
        {"\x82\xa0", {}}, // a Japanese character only
    };
    // SCOPED_TRACE labels any failure with the word being checked.
    for (const SpokenCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(readingsOf(c.word), c.readings);
    }
}

// 999,999,999,999 is still spelled out with scales up to billion. One more, 10^12, is read as its
// 13 digits one by one.
TEST(SpokenForm, NumbersBeyondTheScalesAreReadDigitByDigit) {
    EXPECT_EQ(joined(CardinalWords(999999999999ULL)),
              "nine hundred ninety nine billion nine hundred ninety nine million nine hundred "
              "ninety nine thousand nine hundred ninety nine");
    EXPECT_EQ(joined(CardinalWords(1000000000000ULL)),
              "one zero zero zero zero zero zero zero zero zero zero zero zero");
    // A 23-digit word still gives exactly one reading.
    EXPECT_EQ(readingsOf("12345678901234567890123").size(), 1u);
}

TEST(SpokenForm, WordsTooLongForAnySpokenFormAreReadAsWritten) {
    // The longest spoken forms stay spoken forms.
    const std::string forty(kMaxSpokenFormBytes, '1');
    // front().size() counts words, so each of the digits becomes a word of its own.
    EXPECT_EQ(SpokenReadings(forty).size(), 1u);
    EXPECT_EQ(SpokenReadings(forty).front().size(), kMaxSpokenFormBytes);
    // A cue or transcript word of 40,000 digits is one name; one of many parts keeps its parts.
    const std::vector<Reading> digits = SpokenReadings(std::string(40000, '7'));
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_EQ(digits.front(), Reading{std::string(40000, '7')});
    // There are 20,000 parts alternating "-2019" and "-well". The leading mark is dropped and each
    // part keeps one word, so here "2019" stays as written instead of being spoken.
    std::string parts;
    for (int i = 0; i < 20000; ++i)
        parts += i % 2 ? "-well" : "-2019";
    const std::vector<Reading> many = SpokenReadings(parts);
    ASSERT_EQ(many.size(), 1u);
    ASSERT_EQ(many.front().size(), 20000u);
    EXPECT_EQ(many.front()[0], "2019");
    EXPECT_EQ(many.front()[1], "well");
    // Sixty nines before the cents are read only as written, as one reading.
    const std::string sum = "$" + std::string(60, '9') + ".99";
    EXPECT_EQ(readingsOf(sum), std::vector<std::string>{sum});
}

TEST(SpokenForm, ShapesThatAreNotQuiteNumbersFallBackToTheirRuns) {
    // These shapes are close to numbers but are not read as them. Digit runs separated by marks
    // are read run by run: "1234" of "1234,567" is read as a year, and "$3.5" loses its dollar
    // reading because it has only one cents digit.
    const SpokenCase cases[] = {
        {"1,00", {"one zero zero"}}, // not a thousands group: digit runs
        {"1234,567", {"twelve thirty four five hundred sixty seven"}}, // runs, the first a year
        {"$3.5", {"three five"}},                                      // no cents: runs
        {"123:45", {"one hundred twenty three forty five"}},
        {"1234567890123th", {"one two three four five six seven eight nine zero one two three th"}},
        {"3.1.4", {"three one four"}},
        {"50%%", {"fifty"}},
    };
    for (const SpokenCase& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(readingsOf(c.word), c.readings);
    }
}

TEST(SpokenForm, ManyPartsKeepAtMostTheLimitOfReadings) {
    // Three parts with three readings each would give 3 x 3 x 3 = 27 combinations, and the result
    // holds exactly kMaxReadings of them.
    EXPECT_EQ(SpokenReadings("2019-2020-2021").size(), kMaxReadings);
}

TEST(ScriptWords, AreTheDictationChecksWords) {
    // Words split at spaces and newlines. written keeps case and marks, checked is lower case with
    // marks kept, and normalised also drops them, so "\"end\"." becomes "end". Input of only
    // whitespace gives no words.
    const std::vector<ScriptWord> words = ScriptWordsOf("  Hello,\nWORLD's  \"end\". ");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].written, "Hello,");
    EXPECT_EQ(words[0].checked, "hello,");
    EXPECT_EQ(words[0].normalised, "hello");
    EXPECT_EQ(words[1].checked, "world's");
    EXPECT_EQ(words[2].normalised, "end");
    EXPECT_TRUE(ScriptWordsOf(" \n ").empty());
}

} // namespace
