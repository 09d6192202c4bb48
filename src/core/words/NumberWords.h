// Numbers as they are spoken, in the dictionary's spelling (lower case, one word per entry):
// cardinals, ordinals, years, digit strings. Pure functions; reentrant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 0 ... 999,999,999,999 in American style: 125 -> "one hundred twenty five". Larger values
// are read digit by digit.
std::vector<std::string> CardinalWords(std::uint64_t n);

// The same with "and" before the last part below a hundred, as British speakers say it:
// "one hundred and twenty five", "two thousand and five". Equal to CardinalWords below 100.
std::vector<std::string> CardinalWordsWithAnd(std::uint64_t n);

// 21 -> "twenty first", 100 -> "one hundredth".
std::vector<std::string> OrdinalWords(std::uint64_t n);

// A year said in pairs: 1999 -> "nineteen ninety nine", 1905 -> "nineteen oh five",
// 1900 -> "nineteen hundred", 2019 -> "twenty nineteen". Empty outside 1100 ... 9999 and for
// multiples of 1000 (said as cardinals only).
std::vector<std::string> YearWords(std::uint64_t n);

// Each digit of text said on its own ("0" -> "zero"); other characters are skipped.
std::vector<std::string> DigitWords(const std::string& digits);

// The plural of a number's last word: "twenty" -> "twenties", "six" -> "sixes".
std::string PluralNumberWord(const std::string& word);
