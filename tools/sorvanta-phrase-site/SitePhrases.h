// The phrases the local phrase site serves: read from a folder holding phrases.tsv
// (name<TAB>English<TAB>Japanese, UTF-8, one phrase a line) and <name>.mp3 for each.
#pragma once

#include <string>
#include <vector>

struct SitePhrase {
    std::string name;        // the recording is served as phrase<name>.mp3
    std::string script;      // English, UTF-8 plain text (escaped when put on the page)
    std::string translation; // Japanese, UTF-8 plain text
    std::string mp3;         // the recording's bytes
};

// Reads folder/phrases.tsv and the recordings. Returns an empty list and sets error when
// the list or a recording cannot be read.
std::vector<SitePhrase> LoadSitePhrases(const std::string& folder, std::string& error);

// Which of count phrases is the one of the given local date: one per day, in turn.
size_t PhraseIndexForDate(int year, int month, int day, size_t count);

// The same for today's local date.
size_t PhraseIndexForToday(size_t count);
