// The pronouncing dictionary: lines "word PH1 PH2 ..." with alternatives as "word(2) ...",
// the model's phones in upper case (ARPAbet without stress marks). Only the words asked for
// are kept, so a look-up scans the file once and holds nothing else. wx-free; reentrant.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Phones of one pronunciation, blank-separated ("HH AH L OW").
using Phones = std::string;

struct PronouncingEntries {
    bool read = false; // the file could be opened and read
    // Every pronunciation of each word found, in the file's order.
    std::map<std::string, std::vector<Phones>> entries;

    // The pronunciations of word, or nullptr when the dictionary lacks it.
    const std::vector<Phones>* Find(const std::string& word) const;
};

// Reads the pronunciations of the given words (lower case, as the dictionary spells them)
// from the file at path.
PronouncingEntries LookUpPronunciations(const std::string& path,
                                        const std::set<std::string>& words);
