// Appending a line to a file of the data folder: the score history (see
// core/library/ScoreHistory.h) and a phrase's take index (core/shadowing/ShadowTakes.h).
// Each line goes to the file with one write() on a descriptor opened with O_APPEND, so that
// lines of two writers never interleave and a crash never leaves half a line of ours; writers
// through this function also hold an flock() while they append. The file is never truncated
// or rewritten. POSIX; reentrant.
#pragma once

#include <string>

enum HistoryAppendStatus {
    kHistoryAppended = 0,
    kHistoryCannotOpen = 1,  // the file cannot be opened or created, or is not a regular file
    kHistoryWriteFailed = 2, // the write failed or was short (a full disk); the file is as it was
};

// Appends line (which ends in "\n") to path, creating the file. A file whose last byte is
// not a line end (edited by hand) gets one before the line, in the same write.
int AppendHistoryLine(const std::string& path, const std::string& line);
