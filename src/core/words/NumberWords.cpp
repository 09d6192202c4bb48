/*
 * Spells numbers as word lists. cardinal splits a value by billion, million and thousand, largest
 * first, and spells each group below a thousand. From 10^12 upward it switches to reading digit by
 * digit. Ordinals reuse the cardinal words and change only the last one, years are split into
 * two-digit halves, and plurals alter a final word.
 */
#include "core/words/NumberWords.h"

namespace {

const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                             "five",    "six",     "seven",     "eight",    "nine",
                             "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                             "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                             "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kOrdinalOnes[] = {
    "zeroth",     "first",     "second",    "third",       "fourth",     "fifth",     "sixth",
    "seventh",    "eighth",    "ninth",     "tenth",       "eleventh",   "twelfth",   "thirteenth",
    "fourteenth", "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
const char* const kOrdinalTens[] = {"",         "",         "twentieth",  "thirtieth", "fortieth",
                                    "fiftieth", "sixtieth", "seventieth", "eightieth", "ninetieth"};

const std::uint64_t kCardinalLimit = 1000000000000ULL;

struct Scale {
    std::uint64_t value;
    const char* name;
};
const Scale kScales[] = {{1000000000ULL, "billion"}, {1000000, "million"}, {1000, "thousand"}};

void appendBelowHundred(unsigned n, std::vector<std::string>& words) {
    if (n < 20) {
        words.push_back(kOnes[n]);
        return;
    }
    words.push_back(kTens[n / 10]);
    if (n % 10 != 0)
        words.push_back(kOnes[n % 10]);
}

void appendBelowThousand(unsigned n, bool withAnd, std::vector<std::string>& words) {
    if (n >= 100) {
        words.push_back(kOnes[n / 100]);
        words.push_back("hundred");
        n %= 100;
        if (n == 0)
            return;
        if (withAnd)
            words.push_back("and");
    }
    appendBelowHundred(n, words);
}

// Largest scale first, so 2,500,000 takes "two million" and then "five hundred thousand".
std::vector<std::string> cardinal(std::uint64_t n, bool withAnd) {
    if (n >= kCardinalLimit)
        return DigitWords(std::to_string(n));
    std::vector<std::string> words;
    if (n == 0)
        return {"zero"};
    for (const Scale& scale : kScales) {
        if (n >= scale.value) {
            appendBelowThousand(static_cast<unsigned>(n / scale.value), withAnd, words);
            words.push_back(scale.name);
            n %= scale.value;
        }
    }
    // Only the remainder after the scales is left here. The outer "and" is added when a scale word
    // precedes it and the rest is below 100, so 2005 gives "two thousand and five". 125 gets its
    // "and" inside appendBelowThousand, and 1,000,100 gets none. A remainder of 0 is not spelled,
    // which keeps 3000 from ending in "zero".
    if (n > 0) {
        if (withAnd && !words.empty() && n < 100)
            words.push_back("and"); // "two thousand and five"
        appendBelowThousand(static_cast<unsigned>(n), withAnd, words);
    }
    return words;
}

// The ordinal of one cardinal word: "twenty" -> "twentieth", "hundred" -> "hundredth".
std::string ordinalOf(const std::string& word) {
    for (unsigned i = 0; i < 20; ++i) {
        if (word == kOnes[i])
            return kOrdinalOnes[i];
    }
    // Starts at 2 because kTens[0] and kTens[1] are empty and must not match.
    for (unsigned i = 2; i < 10; ++i) {
        if (word == kTens[i])
            return kOrdinalTens[i];
    }
    return word + "th"; // hundred, thousand, million, billion
}

} // namespace

std::vector<std::string> CardinalWords(std::uint64_t n) {
    return cardinal(n, false);
}

std::vector<std::string> CardinalWordsWithAnd(std::uint64_t n) {
    return cardinal(n, true);
}

std::vector<std::string> OrdinalWords(std::uint64_t n) {
    std::vector<std::string> words = CardinalWords(n);
    // Numbers read digit by digit keep their cardinal digits, with no ordinal ending.
    if (n < kCardinalLimit)
        words.back() = ordinalOf(words.back());
    return words;
}

std::vector<std::string> YearWords(std::uint64_t n) {
    if (n < 1100 || n > 9999 || n % 1000 == 0)
        return {};
    const unsigned high = static_cast<unsigned>(n / 100);
    const unsigned low = static_cast<unsigned>(n % 100);
    // Years with a hundreds digit of 0 and a low part below 10 (2001 to 2009, 3001 to 3009, and so
    // on) give nothing. 2010 still gives "twenty ten", and 2100 gives "twenty one hundred".
    if (high % 10 == 0 && low < 10)
        return {}; // 2005: "two thousand five", not "twenty oh five" alone
    std::vector<std::string> words;
    appendBelowHundred(high, words);
    if (low == 0) {
        words.push_back("hundred");
    } else {
        if (low < 10)
            words.push_back("oh");
        appendBelowHundred(low, words);
    }
    return words;
}

std::vector<std::string> DigitWords(const std::string& digits) {
    std::vector<std::string> words;
    for (const char c : digits) {
        if (c >= '0' && c <= '9')
            words.push_back(kOnes[c - '0']);
    }
    return words;
}

std::string PluralNumberWord(const std::string& word) {
    if (!word.empty() && word.back() == 'y')
        return word.substr(0, word.size() - 1) + "ies";
    if (word == "six")
        return "sixes";
    return word + "s";
}
