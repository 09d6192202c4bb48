#include "core/library/ScoreHistory.h"

#include <vector>

#include "core/library/CalendarDay.h"
#include "core/library/FileStart.h"
#include "core/text/TextLines.h"

namespace {

constexpr size_t kMaxNumberDigits = 6;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(std::string_view text, size_t pos, size_t count) {
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "YYYY-MM-DD HH:MM:SS": digits where digits go, the separators in between, a date of the
// calendar and a time of day (a leap second allowed).
bool isDateTime(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    return IsCalendarDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)) &&
           digitsAt(text, 11, 2) < 24 && digitsAt(text, 14, 2) < 60 && digitsAt(text, 17, 2) <= 60;
}

bool parseCount(std::string_view text, int& value) {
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

// The next field of line from at (moved past its tab, or to npos after the last field).
std::string_view nextField(std::string_view line, size_t& at) {
    const size_t tab = line.find('\t', at);
    const std::string_view field = line.substr(at, tab == std::string_view::npos ? tab : tab - at);
    at = tab == std::string_view::npos ? tab : tab + 1;
    return field;
}

// A field is not empty; tabs cannot be in one, and a line end is only in a line not split
// from a text.
bool isField(std::string_view text) {
    return !text.empty() && text.find_first_of("\n\r") == std::string_view::npos;
}

} // namespace

bool ParseHistoryLine(std::string_view line, HistoryLine& parsed) {
    std::string_view fields[5];
    size_t count = 0;
    for (size_t at = 0; at != std::string_view::npos; ++count) {
        if (count == 5)
            return false; // six fields or more
        fields[count] = nextField(line, at);
    }
    const bool withKind = count == 5;
    if ((!withKind && count != 4) || !isDateTime(fields[0]) || !isField(fields[1]) ||
        (withKind && !isField(fields[4])))
        return false;
    if (!parseCount(fields[2], parsed.score) || !parseCount(fields[3], parsed.total))
        return false;
    parsed.dateTime = fields[0];
    parsed.name = fields[1];
    parsed.kind = withKind ? fields[4] : std::string_view(kDictationKind);
    parsed.day = DayNumber({digitsAt(line, 0, 4), digitsAt(line, 5, 2), digitsAt(line, 8, 2)});
    parsed.second =
        digitsAt(line, 11, 2) * 3600 + digitsAt(line, 14, 2) * 60 + digitsAt(line, 17, 2);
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
    std::string name; // reused: one allocation for the longest name, not one per line
    ForEachLineInPlace(text, [&](std::string_view line) {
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
            return; // other exercises, and takes that stopped early, show no score here
        name.assign(parsed.name);
        PhraseScores& scores = (*kind)[name];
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
