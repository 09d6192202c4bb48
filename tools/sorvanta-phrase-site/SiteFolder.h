// A data folder of the phrase site: phrases.tsv (UTF-8, one phrase a line:
// name<TAB>English<TAB>Japanese[<TAB>YYYY-MM-DD]) and <name>.mp3 for each line, inside the
// folder. Reading it finds every problem, with its line number.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "SitePhrases.h"

constexpr const char* kSiteListName = "phrases.tsv";

// Largest recording served, in bytes; the served set is held in memory.
constexpr size_t kMaxRecordingBytes = 16u << 20;

struct SiteProblem {
    int line = 0;     // 1-based line of phrases.tsv; 0: the list as a whole
    std::string text; // one short Japanese sentence
};

struct SiteFolderContents {
    std::vector<SitePhrase> phrases; // the lines without problems, in file order
    std::vector<SiteProblem> problems;
};

// Reads folder/phrases.tsv and the recordings it names. A UTF-8 byte order mark, CR line
// ends and empty lines are accepted; an empty fourth field means no date.
SiteFolderContents ReadSiteFolder(const std::string& folder);

// "<folder>/phrases.tsv 3 行目: ..." (or without the line for the list as a whole).
std::string FormatSiteProblem(const std::string& folder, const SiteProblem& problem);

// The fields of one line of phrases.tsv, split at tabs, after its CR line end is cut.
std::vector<std::string> SplitSiteLine(std::string line);
