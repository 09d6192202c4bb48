// The phrases the local phrase site serves, and the day each one is served on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A data folder's recording as it was checked; it is served from the file while the file is
// still that one.
struct SiteRecordingFile {
    std::string path; // the real path, inside the folder
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    bool operator==(const SiteRecordingFile& other) const;
};

struct SitePhrase {
    std::string name;         // the recording is served as phrase<name>.mp3
    std::string script;       // English, UTF-8 plain text (escaped when put on the page)
    std::string translation;  // Japanese, UTF-8 plain text
    std::string mp3;          // a fixed set's recording bytes; empty for a data folder's
    std::string date;         // "YYYY-MM-DD": served on that day only; empty: in the rotation
    SiteRecordingFile file{}; // a data folder's recording
};

// Reads a data folder (see SiteFolder.h) with its recordings' bytes, as a fixed set. Returns
// an empty list and sets error to its problems, one a line, when it has any.
std::vector<SitePhrase> LoadSitePhrases(const std::string& folder, std::string& error);

// Today's local date as "YYYY-MM-DD".
std::string LocalDateToday();

// Which phrase is served on date ("YYYY-MM-DD"): the one dated that day; on other days the
// undated ones in turn, one a day in file order. With no undated phrase, the latest dated
// one before that day, else the earliest. phrases must not be empty.
size_t ScheduledPhraseIndex(const std::vector<SitePhrase>& phrases, const std::string& date);

// True when text is a real calendar date written YYYY-MM-DD.
bool IsSiteDate(const std::string& text);
