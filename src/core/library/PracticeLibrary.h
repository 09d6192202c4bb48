// The practice library: the phrases saved in the program folder, each a "<name>.wav" with
// its "<name>.ScrTrn", newest first, with the last scores from the history. The
// folder itself is the library: nothing else is kept in step with it. wx-free; reads files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/library/ScoreHistory.h"

// One file of a folder listing (see platform/FolderFiles.h).
struct FolderFile {
    std::string name;
    std::int64_t modified = 0; // seconds since the epoch
};

struct LibraryEntry {
    std::string name;          // the base name (UTF-8 bytes)
    std::string wavPath;       // folder + name + ".wav"; for a recording practised
                               // sentence by sentence, its file wherever it is
    std::int64_t modified = 0; // the later of the two files' times
    std::string translation;   // Shift_JIS, as the .ScrTrn holds it (not the script: that
                               // is the dictation's answer)
    PhraseScores dictation;    // tries 0 when never checked
    PhraseScores shadowing;    // tries 0 when never scored
    int sentences = 0;         // of a recording practised sentence by sentence
                               // (core/library/SentenceRecordings.h); 0 for a phrase
};

// The complete pairs among files of folder (ending in "/"), newest first (ties by name).
// Left out: a .wav without .ScrTrn or the other way round, a .wav that does not start as a
// WAV file, a .ScrTrn that cannot be read as one, a name saving would refuse.
std::vector<LibraryEntry> ListLibrary(const std::string& folder,
                                      const std::vector<FolderFile>& files,
                                      const HistorySummary& history);
