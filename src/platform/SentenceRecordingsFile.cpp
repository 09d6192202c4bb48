/*
 * Adds a recording to the sentences file by trying it on an empty list first, then taking the
 * folder's lock and reading, changing and atomically rewriting the whole file while holding it.
 */
#include "platform/SentenceRecordingsFile.h"

#include <vector>

#include "core/library/FileStart.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolderLock.h"

int RememberSentenceRecordingInFile(const std::string& path, const SentenceRecording& recording) {
    std::vector<SentenceRecording> check;
    // The trial on an empty list refuses a recording no line can hold before the lock is taken or
    // the file is read.
    if (RememberSentenceRecording(check, recording) == kRecordingRefused)
        return kRecordingsFileRefused;
    const DataFolderLock lock(path);
    if (!lock.Held())
        return kRecordingsFileNotLocked;
    std::vector<SentenceRecording> recordings;
    const int read = ReadSentenceRecordings(path, recordings);
    // A missing file counts as an empty list, so the first recording creates the file.
    if (read != kFileRead && read != kFileMissing)
        return kRecordingsFileUnreadable;
    if (RememberSentenceRecording(recordings, recording) == kRecordingUnchanged)
        return kRecordingsFileUnchanged;
    return WriteFileAtomically(path, SentenceRecordingsText(recordings))
               ? kRecordingsFileChanged
               : kRecordingsFileWriteFailed;
}
