// A data folder of the phrase site: phrases.tsv (UTF-8, one phrase a line:
// name<TAB>English<TAB>Japanese[<TAB>YYYY-MM-DD]) and <name>.mp3 for each line, inside the
// folder. Reading it finds every problem, with its line number; the recordings are checked
// from end to end but not kept in memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "SitePhrases.h"

constexpr const char* kSiteListName = "phrases.tsv";

// Largest recording served, in bytes.
constexpr size_t kMaxRecordingBytes = 16u << 20;

// Largest phrases.tsv read, in bytes (some ten thousand phrases).
constexpr size_t kMaxSiteListBytes = 4u << 20;

// The problem of a list without a phrase (an empty folder for add, a refusal for serving).
extern const char* const kNoPhrasesProblem;

struct SiteProblem {
    int line = 0;     // 1-based line of phrases.tsv; 0: the list as a whole
    std::string text; // one short Japanese sentence
};

struct SiteFolderContents {
    std::vector<SitePhrase> phrases; // the lines without problems, in file order
    std::vector<SiteProblem> problems;
};

// Reads folder/phrases.tsv and checks the recordings it names. A UTF-8 byte order mark, CR LF
// and CR-only line ends and empty lines are accepted; an empty fourth field means no date. A
// list in UTF-16 (or UTF-32) is one problem that names it.
SiteFolderContents ReadSiteFolder(const std::string& folder);

// "<folder>/phrases.tsv 3 行目: ..." (or without the line for the list as a whole).
std::string FormatSiteProblem(const std::string& folder, const SiteProblem& problem);

// Reads folder/phrases.tsv as it is into text; a problem (as ReadSiteFolder gives it for the
// list as a whole) when it is not a readable file of UTF-8 text within kMaxSiteListBytes.
std::string ReadSiteListText(const std::string& folder, std::string& text);

// The lines of a list's text: a UTF-8 byte order mark dropped, CR LF, CR and LF each ending a
// line.
std::vector<std::string> SiteListLines(const std::string& text);

// The fields of one line of phrases.tsv, split at tabs, after its CR line end is cut.
std::vector<std::string> SplitSiteLine(std::string line);
