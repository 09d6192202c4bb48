// Remembering a recording practised sentence by sentence in the data folder's sentences.tsv
// (core/library/SentenceRecordings.h): read, changed and written whole in one step under the
// folder's lock (DataFolderLock.h), the new file renamed over the old (AtomicFile.h), so that
// two windows on one data folder never drop each other's lines. POSIX; reentrant.
#pragma once

#include <string>

#include "core/library/SentenceRecordings.h"

enum SentenceRecordingsFileStatus {
    kRecordingsFileUnchanged = 0,   // the same line was there already
    kRecordingsFileChanged = 1,     // the line is added or replaced, the file written
    kRecordingsFileRefused = 2,     // a recording that a line cannot hold (kRecordingRefused)
    kRecordingsFileUnreadable = 3,  // the file is there but cannot be read or is too long: left
    kRecordingsFileNotLocked = 4,   // the folder's lock cannot be taken: nothing written
    kRecordingsFileWriteFailed = 5, // the new file cannot be written: the old one is whole
};

// Puts recording into the file at path (in the data folder), creating it.
int RememberSentenceRecordingInFile(const std::string& path, const SentenceRecording& recording);
