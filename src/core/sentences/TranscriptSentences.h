// A transcript cut into sentences: at ".", "?" and "!" (with any closing quotes or brackets
// after them) and, for a transcript file, at line ends. A full stop that belongs to a known
// abbreviation ("Mr.", "Dr.", "e.g.") or to initials ("U.S.", "J. R.") or a number ("3.5")
// does not end a sentence. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

// Largest transcript read: a few hours of speech are well under a megabyte.
constexpr size_t kMaxTranscriptBytes = 8 * 1024 * 1024;

enum TranscriptStatus {
    kTranscriptRead = 0,
    kTranscriptMissing = 1,    // no such file
    kTranscriptUnreadable = 2, // there, but it cannot be opened or read, or no regular file
                               // (a FIFO is not opened)
    kTranscriptEmpty = 3,      // no sentence in it
    kTranscriptNotText = 4,    // control bytes other than tab and line ends
    kTranscriptNotUtf8 = 5,    // neither UTF-8 nor Shift_JIS
    kTranscriptTooLarge = 6,   // over kMaxTranscriptBytes
};

// The sentences of text, each with its white space collapsed to single spaces and trimmed;
// empty pieces are dropped. lineEndsCut: a line end ends a sentence too (a transcript file;
// a subtitle cue's lines are one text).
std::vector<std::string> SplitSentences(const std::string& text, bool lineEndsCut);

// Reads a transcript file (UTF-8, a byte order mark skipped; Shift_JIS is converted to
// UTF-8, and fromShiftJis says so) and cuts it into sentences.
int ReadTranscriptFile(const std::string& path, std::vector<std::string>& sentences,
                       bool& fromShiftJis);
