// The pronunciations of script words in the acoustic model's phones: each reading's words
// from the pronouncing dictionary, a possessive or contraction the dictionary lacks as its
// stem with the ending's phones, and any other word by a guess (the platform's
// text-to-phoneme conversion). wx-free; reentrant.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/words/PronouncingDictionary.h"
#include "core/words/SpokenForm.h"

// At most this many pronunciations are kept for one script word.
constexpr size_t kMaxPronunciations = 8;

// Phones for a word the dictionary lacks, or "" when there is no guess.
using PhoneGuess = std::function<Phones(const std::string& word)>;

struct WordPronunciation {
    std::vector<Phones> alternatives; // empty: nothing to say
    int phoneCount = 0;               // of the first alternative
};

// Every dictionary word the readings may need: their words and the stems of their endings.
std::set<std::string> DictionaryWordsFor(const std::vector<std::vector<Reading>>& readings);

// The pronunciations of one script word from its readings, the first reading's first.
WordPronunciation PronounceReadings(const std::vector<Reading>& readings,
                                    const PronouncingEntries& dictionary, const PhoneGuess& guess);
