// Rules on single written words that the kinds of a dictation miss rest on: function words,
// numbers, contractions, endings, near spellings. Words are lower case as the check compares
// them (ASCII; other bytes are kept but match nothing). Pure functions; reentrant.
#pragma once

#include <string>
#include <vector>

// Articles, pronouns, auxiliaries, prepositions, conjunctions and their contractions.
bool IsFunctionWord(const std::string& word);

// Digits anywhere ("15", "$5", "1st", "90s"), or only number words ("fifty",
// "twenty-five", "first").
bool IsNumberWord(const std::string& word);

// The words a contraction stands for ("don't" -> {"do not"}, "i'd" -> {"i would", "i had"},
// "can't" -> {"can not", "cannot"}); the word itself for any other word.
std::vector<std::vector<std::string>> ContractionExpansions(const std::string& word);

// A contraction's stem and ending ("i'll" -> "i", "'ll"; "can't" -> "can", "n't"); the word
// and "" for any other word.
void SplitContraction(const std::string& word, std::string& stem, std::string& ending);

// The common spoken runs written as one word ("gimme" for "give me", "gonna" for
// "going to"): true when joined is one of them and words is what it runs together.
bool IsRunTogether(const std::string& joined, const std::vector<std::string>& words);

// True when the two words share a stem of at least two letters and differ only in the
// endings -s, -es, -ed, -ing, -'s, -s', -er, -ers (with a silent e, a doubled consonant
// or y -> i at the join): "walk"/"walked", "make"/"making", "carry"/"carries".
bool DifferInEnding(const std::string& a, const std::string& b);

// Edit distance with a swap of two neighbours as one step.
int SpellingDistance(const std::string& a, const std::string& b);

// A near spelling: at most one step apart up to 4 letters, two up to 8, three beyond.
bool IsNearSpelling(const std::string& typed, const std::string& script);
