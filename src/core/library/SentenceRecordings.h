// The recordings the learner has practised sentence by sentence, kept in "sentences.tsv"
// beside the score history: one line per recording, tab-separated UTF-8:
//   the base name (the history's "<name>" of "<name>#K"), the number of sentences it was cut
//   into, the path of the file as it was opened (a WAV or an MP3, anywhere).
// The history has only names; this file says where each long recording is and how many
// sentences it has, so that the practice list can show it as one row and open it. The file is
// rewritten whole (by the caller) when a recording's sentences are found. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/library/PracticeLibrary.h"

const char* const kSentenceRecordingsFileName = "sentences.tsv"; // in the program folder

struct SentenceRecording {
    std::string name;
    int sentences = 0; // >= 1
    std::string path;
};

// The lines of text that have this form, in the file's order; other lines are skipped. A name
// given twice keeps its last line.
std::vector<SentenceRecording> ParseSentenceRecordings(const std::string& text);

// The file's text for recordings (one line each, "\n" ends).
std::string SentenceRecordingsText(const std::vector<SentenceRecording>& recordings);

enum SentenceRecordingUpdate {
    kRecordingUnchanged = 0, // the same line was there already
    kRecordingChanged = 1,   // added, or its line replaced
    kRecordingRefused = 2,   // a name or path that a line cannot hold (empty, a tab or a
                             // line end), or no sentences
};

// Puts recording into recordings in place of the line of the same name, or at the end.
int RememberSentenceRecording(std::vector<SentenceRecording>& recordings,
                              const SentenceRecording& recording);

// Reads the file at path. Returns a FileReadStatus (core/library/FileStart.h); recordings
// are empty unless kFileRead. A file longer than kMaxSentenceRecordingsBytes is
// kFileUnreadable, so that it is never rewritten from a part of it.
constexpr size_t kMaxSentenceRecordingsBytes = 4 * 1024 * 1024;
int ReadSentenceRecordings(const std::string& path, std::vector<SentenceRecording>& recordings);

// Adds the recordings whose file is still a WAV or MP3 to the library's entries, each with
// its number of sentences and its path as wavPath; an entry of the same name (the recording
// saved in the program folder with a script) gives way to it. Recordings whose file is gone
// are left out (their line stays: the file may come back).
void AddSentenceRecordings(std::vector<LibraryEntry>& entries,
                           const std::vector<SentenceRecording>& recordings);
