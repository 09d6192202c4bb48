#include "core/library/ScoreHistory.h"

#include <vector>

#include "core/library/FileStart.h"
#include "core/text/TabSeparated.h"
#include "core/text/TextLines.h"

namespace {

constexpr size_t kMaxNumberDigits = 6;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "YYYY-MM-DD HH:MM:SS" by shape: digits where digits go, the separators in between.
bool isDateTime(const std::string& text) {
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i])
            return false;
    return true;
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

struct HistoryLine {
    std::string name;
    int score = 0;
    int total = 0;
    std::string kind;
};

bool parseLine(const std::string& line, HistoryLine& parsed) {
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != 5 || !isDateTime(fields[0]) || !isField(fields[1]) || !isField(fields[4]))
        return false;
    if (!parseCount(fields[2], parsed.score) || !parseCount(fields[3], parsed.total))
        return false;
    parsed.name = fields[1];
    parsed.kind = fields[4];
    return parsed.score <= parsed.total;
}

} // namespace

std::string HistoryLineText(const std::string& dateTime, const std::string& name, int score,
                            int total, const std::string& kind) {
    const std::string line = dateTime + "\t" + name + "\t" + std::to_string(score) + "\t" +
                             std::to_string(total) + "\t" + kind;
    HistoryLine check;
    return parseLine(line, check) ? line + "\n" : std::string();
}

HistorySummary SummariseHistory(const std::string& text) {
    HistorySummary summary;
    for (const std::string& line : SplitLines(text)) {
        if (line.empty())
            continue;
        HistoryLine parsed;
        if (!parseLine(line, parsed)) {
            ++summary.malformedLines;
            continue;
        }
        std::map<std::string, PhraseScores>* kind =
            parsed.kind == kDictationKind   ? &summary.dictation
            : parsed.kind == kShadowingKind ? &summary.shadowing
                                            : nullptr;
        if (kind == nullptr)
            continue; // other exercises keep lines of their own
        PhraseScores& scores = (*kind)[parsed.name];
        ++scores.tries;
        scores.lastScore = parsed.score;
        scores.lastTotal = parsed.total;
    }
    return summary;
}

int ReadHistoryFile(const std::string& path, HistorySummary& summary) {
    std::string text;
    const int read = ReadFileStart(path, kMaxHistoryBytes + 1, text);
    if (read != kFileRead) {
        summary = HistorySummary();
        return read == kFileMissing ? kHistoryMissing : kHistoryUnreadable;
    }
    const bool tooLong = text.size() > kMaxHistoryBytes;
    if (tooLong) // up to the last whole line within the limit
        text.resize(text.rfind('\n', kMaxHistoryBytes - 1) + 1);
    summary = SummariseHistory(text);
    summary.malformedLines += tooLong ? 1 : 0;
    return kHistoryRead;
}
