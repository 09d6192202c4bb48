// The score history "history.tsv": one line per exercise, tab-separated UTF-8:
//   local date and time ("YYYY-MM-DD HH:MM:SS"), the phrase's base name, the score, the
//   highest score, the kind of exercise ("dictation": words written of the script's words;
//   "shadowing": the overall score of a shadowing comparison out of 100; "shadowing-half": a
//   take that stopped early, scored on the part said). Lines of older versions have no kind
//   (four columns) and are dictation lines; versions before "shadowing-half" pass its lines
//   over as another exercise's.
// The name is a recording's base name, or "<name>#K" for sentence K (from 1) of a long one.
// Lines are only ever appended (see platform/HistoryFile.h). Reading skips lines that do not
// have this form and counts them; it never changes the file. wx-free; reentrant.
#pragma once

#include <map>
#include <string>
#include <string_view>

const char* const kHistoryFileName = "history.tsv"; // in the program folder
const char* const kDictationKind = "dictation";
const char* const kShadowingKind = "shadowing";
const char* const kShadowingHalfKind = "shadowing-half";

// The line for one exercise, line end included; "" when name or kind could not be read
// back (empty, or holding a tab or a line end) or the scores are out of range.
std::string HistoryLineText(const std::string& dateTime, const std::string& name, int score,
                            int total, const std::string& kind);

// One line read back. The date must exist in the calendar, the time be a time of day.
struct HistoryLine {
    // Parts of the line read: valid while its text is.
    std::string_view dateTime; // "YYYY-MM-DD HH:MM:SS"
    std::string_view name;
    int score = 0;
    int total = 0;
    std::string_view kind;
    // The date as a day number (core/library/CalendarDay.h) and the second of that day.
    int day = 0;
    int second = 0;
};

// Reads one line (without its line end) in place; false when it has neither form.
bool ParseHistoryLine(std::string_view line, HistoryLine& parsed);

// One kind of exercise on one phrase.
struct PhraseScores {
    int tries = 0;     // lines of that kind for the phrase
    int lastScore = 0; // of the last of them in the file
    int lastTotal = 0;
};

struct HistorySummary {
    std::map<std::string, PhraseScores> dictation; // by base name
    std::map<std::string, PhraseScores> shadowing; // by base name
    int malformedLines = 0;                        // skipped; empty lines are not counted
};

// Summarises the whole text of a history file.
HistorySummary SummariseHistory(const std::string& text);

enum HistoryReadStatus { kHistoryRead = 0, kHistoryMissing = 1, kHistoryUnreadable = 2 };

// Most of a history file read: about 1,700,000 lines. The file is only ever appended to, so a
// larger one is read from its newest end, and the older lines before it counted as one
// malformed line.
constexpr size_t kMaxHistoryBytes = 64 * 1024 * 1024;

// Reads the text of path, at most its last maxBytes from the first whole line within them;
// cut tells whether older lines were left out. Returns a HistoryReadStatus; text is empty
// unless read. Only a regular file is opened (never a FIFO or a device).
int ReadHistoryText(const std::string& path, std::string& text, bool& cut,
                    size_t maxBytes = kMaxHistoryBytes);

// Reads and summarises path. A missing file is an empty history (kHistoryMissing).
int ReadHistoryFile(const std::string& path, HistorySummary& summary);
