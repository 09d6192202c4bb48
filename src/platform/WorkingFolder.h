// A private folder for the program's working files (the decoded copy of an opened MP3),
// outside the program folder so that nothing there is touched by opening a file. Made on
// first use under $TMPDIR (or /tmp) with mode 0700 as "sorvanta-work-<pid>-XXXXXX", and made anew
// when it has been removed meanwhile; removed with its files when the process ends normally. Not
// reentrant: GUI thread only.
#pragma once

#include <string>

// The folder, ending in "/"; empty when it cannot be made.
std::string WorkingFolder();

// The decoded copies of opened MP3s in the working folder: each decode gets a new name, so
// that the copy now loaded stays whole until the new one has replaced it, and the copy
// replaced is removed. GUI thread only.
class DecodedCopies {
public:
    // A new file name in the working folder; empty when it cannot be made.
    std::string NewPath();
    // path (empty: a recording that is no decoded copy) is about to be the loaded recording;
    // returns the copy it replaces (empty when none), to Remove once the recording let go.
    std::string Replace(const std::string& path);
    static void Remove(const std::string& replaced);

private:
    int m_count = 0;       // names each copy anew
    std::string m_current; // the copy loaded, or empty
};
