// The one lock of a data folder: an exclusive flock() on its history.tsv, the file every
// writer of the folder already locks while it appends a line (HistoryFile.h). The history is
// only ever appended to, never replaced, so every process locks the same file; a file that is
// rewritten by a rename could not carry the lock itself. POSIX; one lock per object, released
// when it is destroyed. Two locks of the same folder in one process wait for each other: take
// it around a whole change, never around an append to the history.
#pragma once

#include <string>

class DataFolderLock {
public:
    // Waits for the lock of folder (ending in "/", or a file's path without its name: the
    // folder of path is taken). The history is created empty when it is not there. Not held
    // when history.tsv cannot be opened or is no regular file (a FIFO is never waited on).
    explicit DataFolderLock(const std::string& pathInFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
