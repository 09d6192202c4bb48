#include "core/library/ScoreHistory.h"

#include <vector>

#include "core/library/CalendarDay.h"
#include "core/library/FileStart.h"
#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

namespace {

constexpr size_t kMaxNumberDigits = 6;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(const std::string& text, size_t pos, size_t count) {
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "YYYY-MM-DD HH:MM:SS": digits where digits go, the separators in between, a date of the
// calendar and a time of day (a leap second allowed).
bool isDateTime(const std::string& text) {
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    return IsCalendarDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)) &&
           digitsAt(text, 11, 2) < 24 && digitsAt(text, 14, 2) < 60 && digitsAt(text, 17, 2) <= 60;
}

bool parseCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > kMaxNumberDigits)
        return false;
    value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool isField(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            return false;
    return true;
}

} // namespace

bool ParseHistoryLine(const std::string& line, HistoryLine& parsed) {
    const std::vector<std::string> fields = SplitTabs(line);
    const bool withKind = fields.size() == 5;
    if ((!withKind && fields.size() != 4) || !isDateTime(fields[0]) || !isField(fields[1]) ||
        (withKind && !isField(fields[4])))
        return false;
    if (!parseCount(fields[2], parsed.score) || !parseCount(fields[3], parsed.total))
        return false;
    parsed.dateTime = fields[0];
    parsed.name = fields[1];
    parsed.kind = withKind ? fields[4] : kDictationKind;
    return parsed.score <= parsed.total;
}

std::string HistoryLineText(const std::string& dateTime, const std::string& name, int score,
                            int total, const std::string& kind) {
    const std::string line = dateTime + "\t" + name + "\t" + std::to_string(score) + "\t" +
                             std::to_string(total) + "\t" + kind;
    HistoryLine check;
    return ParseHistoryLine(line, check) ? line + "\n" : std::string();
}

HistorySummary SummariseHistory(const std::string& text) {
    HistorySummary summary;
    HistoryLine parsed;
    ForEachLine(text, [&](const std::string& line) {
        if (line.empty())
            return;
        if (!ParseHistoryLine(line, parsed)) {
            ++summary.malformedLines;
            return;
        }
        std::map<std::string, PhraseScores>* kind =
            parsed.kind == kDictationKind   ? &summary.dictation
            : parsed.kind == kShadowingKind ? &summary.shadowing
                                            : nullptr;
        if (kind == nullptr)
            return; // other exercises keep lines of their own
        PhraseScores& scores = (*kind)[parsed.name];
        ++scores.tries;
        scores.lastScore = parsed.score;
        scores.lastTotal = parsed.total;
    });
    return summary;
}

int ReadHistoryText(const std::string& path, std::string& text, bool& cut, size_t maxBytes) {
    cut = false;
    std::uint64_t fileBytes = 0;
    // One byte more: when it is the line end before the first whole line, no line is lost.
    const int read = ReadFileEnd(path, maxBytes + 1, text, fileBytes);
    if (read != kFileRead) {
        text.clear();
        return read == kFileMissing ? kHistoryMissing : kHistoryUnreadable;
    }
    cut = fileBytes > maxBytes;
    if (cut) { // from the first whole line within the limit
        const size_t lineEnd = text.find('\n');
        text.erase(0, lineEnd == std::string::npos ? text.size() : lineEnd + 1);
    }
    return kHistoryRead;
}

int ReadHistoryFile(const std::string& path, HistorySummary& summary) {
    std::string text;
    bool cut = false;
    const int read = ReadHistoryText(path, text, cut);
    summary = SummariseHistory(text);
    summary.malformedLines += cut ? 1 : 0;
    return read;
}
