// The pronouncing dictionary: lines "word PH1 PH2 ..." with alternatives as "word(2) ...",
// the model's phones in upper case (ARPAbet without stress marks). Only the words asked for
// are kept, so a look-up scans the file once and holds nothing else; PronouncingDictionary
// holds the whole file for many look-ups. wx-free; reentrant.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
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

// The whole dictionary file in memory (about 2.5 times the file's size), read once by Read,
// then looked up any number of times; Read and LookUp must not overlap, look-ups may.
class PronouncingDictionary {
public:
    // Reads the file at path; false (and empty) when it cannot be read.
    bool Read(const std::string& path);

    // The pronunciations of the given words as LookUpPronunciations gives them from the file;
    // read is false before a successful Read.
    PronouncingEntries LookUp(const std::set<std::string>& words) const;

private:
    std::string m_text;
    // Each line's word (its variant mark dropped) and what follows it, sorted by word.
    std::vector<std::pair<std::string_view, std::string_view>> m_lines;
};
