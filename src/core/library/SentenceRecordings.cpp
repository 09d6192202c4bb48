/*
 * Keeps the list of sentence-cut recordings. ParseSentenceRecordings turns the file's text into
 * records and drops malformed lines, and SentenceRecordingsText writes each record back as one
 * tab-separated line. Parsing and later updates both go through RememberSentenceRecording, so a
 * name appears at most once and every kept record has non-empty single-line fields and at least
 * one sentence. ReadSentenceRecordings caps how much it loads, and AddSentenceRecordings merges
 * the records into the library's entries for files that still look like audio.
 */
#include "core/library/SentenceRecordings.h"

#include <algorithm>

#include "core/library/AudioKind.h"
#include "core/library/FileStart.h"
#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

namespace {

// Six digits keep the value at most 999999, so the running sum in parseCount cannot overflow an
// int.
constexpr size_t kMaxCountDigits = 6;

bool fitsField(const std::string& text) {
    return !text.empty() && text.find_first_of("\t\r\n") == std::string::npos;
}

// A leading '0' is refused, so "0" and "007" both fail; std::to_string in SentenceRecordingsText
// writes no leading zero, so a count from one to six digits reads back the same.
bool parseCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > kMaxCountDigits || text[0] == '0')
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool isRecording(const std::string& path) {
    std::string start;
    if (ReadFileStart(path, kAudioKindBytes, start) != kFileRead)
        return false;
    return AudioKindOf(start) != kAudioNone;
}

} // namespace

std::vector<SentenceRecording> ParseSentenceRecordings(const std::string& text) {
    std::vector<SentenceRecording> recordings;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> fields = SplitTabs(line);
        SentenceRecording recording;
        if (fields.size() != 3 || !fitsField(fields[0]) || !fitsField(fields[2]) ||
            !parseCount(fields[1], recording.sentences))
            continue;
        recording.name = fields[0];
        recording.path = fields[2];
        // A name seen again replaces the earlier record in that record's position, so lines "a 2
        // x" then "a 3 y" give one record: a, 3, y.
        RememberSentenceRecording(recordings, recording);
    }
    return recordings;
}

std::string SentenceRecordingsText(const std::vector<SentenceRecording>& recordings) {
    std::string text;
    for (const SentenceRecording& r : recordings)
        text += r.name + "\t" + std::to_string(r.sentences) + "\t" + r.path + "\n";
    return text;
}

int RememberSentenceRecording(std::vector<SentenceRecording>& recordings,
                              const SentenceRecording& recording) {
    if (!fitsField(recording.name) || !fitsField(recording.path) || recording.sentences < 1)
        return kRecordingRefused;
    for (SentenceRecording& known : recordings) {
        if (known.name != recording.name)
            continue;
        if (known.sentences == recording.sentences && known.path == recording.path)
            return kRecordingUnchanged;
        known = recording;
        return kRecordingChanged;
    }
    recordings.push_back(recording);
    return kRecordingChanged;
}

int ReadSentenceRecordings(const std::string& path, std::vector<SentenceRecording>& recordings) {
    recordings.clear();
    std::string text;
    // Asking for one byte more than the limit tells an over-long file apart from one exactly at
    // the limit.
    const int status = ReadFileStart(path, kMaxSentenceRecordingsBytes + 1, text);
    if (status != kFileRead)
        return status;
    if (text.size() > kMaxSentenceRecordingsBytes)
        return kFileUnreadable;
    recordings = ParseSentenceRecordings(text);
    return kFileRead;
}

void AddSentenceRecordings(std::vector<LibraryEntry>& entries,
                           const std::vector<SentenceRecording>& recordings) {
    for (const SentenceRecording& recording : recordings) {
        // Only the opening bytes are read to tell the kind, and a file that cannot be read counts
        // as gone.
        if (!isRecording(recording.path))
            continue;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(),
                           [&](const LibraryEntry& entry) { return entry.name == recording.name; }),
            entries.end());
        LibraryEntry entry;
        entry.name = recording.name;
        entry.wavPath = recording.path;
        entry.sentences = recording.sentences;
        entries.push_back(entry);
    }
}
