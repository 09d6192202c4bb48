// How a script word is spoken: its readings as words of the pronouncing dictionary's
// spelling (lower-case ASCII letters and apostrophes). Numbers, sums of money, percentages,
// clock times, ordinals and decades are written out; hyphens, slashes and other marks
// between parts separate them; "&amp;", "&" and "+" are said. A small scanner, linear in the
// word's length. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

// One way of saying a word: the dictionary words in order.
using Reading = std::vector<std::string>;

// A word longer than this (in bytes) is no number, sum or time anyone says: it is read as it is
// written, each of its pieces a name of its own, in one reading. Keeps time and memory linear
// in the word's length.
constexpr size_t kMaxSpokenFormBytes = 40;

// At most this many readings are given for one script word.
constexpr size_t kMaxReadings = 6;

// The readings of a script word as the dictation check shows it (lower-cased Shift_JIS
// bytes), the most usual first: "25" -> {"twenty five"}; "2019" -> {"twenty nineteen",
// "two thousand nineteen", "two thousand and nineteen"}; "$5" -> {"five dollars"};
// "well-known" -> {"well known"}; "don't" -> {"don't"}. Characters that are neither ASCII
// letters, digits nor the marks above are dropped. Empty when nothing is left to say
// ("--", "(?)").
std::vector<Reading> SpokenReadings(const std::string& word);
