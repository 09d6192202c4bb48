#include "core/review/ReviewHistory.h"

#include <algorithm>

#include "core/library/CalendarDay.h"
#include "core/library/ScoreHistory.h"
#include "core/sentences/SentenceKeys.h"
#include "core/text/TextLines.h"

namespace {

int number(const std::string& text, size_t pos, size_t count) {
    return std::stoi(text.substr(pos, count));
}

// A line ParseHistoryLine accepted: its date and time have the checked shape.
void setWhen(const std::string& dateTime, ReviewRecord& record) {
    record.day =
        DayNumber({number(dateTime, 0, 4), number(dateTime, 5, 2), number(dateTime, 8, 2)});
    record.second =
        number(dateTime, 11, 2) * 3600 + number(dateTime, 14, 2) * 60 + number(dateTime, 17, 2);
}

} // namespace

ReviewHistory ReadReviewHistory(const std::string& text) {
    ReviewHistory history;
    HistoryLine parsed;
    ForEachLine(text, [&](const std::string& line) {
        if (line.empty())
            return;
        if (!ParseHistoryLine(line, parsed)) {
            ++history.malformedLines;
            return;
        }
        ReviewRecord record;
        if (!ReviewKindOf(parsed.kind, record.kind) || parsed.total == 0)
            return;
        setWhen(parsed.dateTime, record);
        record.key = std::move(parsed.name);
        record.score = parsed.score;
        record.total = parsed.total;
        history.records.push_back(std::move(record));
    });
    const auto earlier = [](const ReviewRecord& a, const ReviewRecord& b) {
        return a.day != b.day ? a.day < b.day : a.second < b.second;
    };
    // A history is written in date order but for a few lines: the check is cheaper than a sort.
    if (!std::is_sorted(history.records.begin(), history.records.end(), earlier))
        std::stable_sort(history.records.begin(), history.records.end(), earlier);
    return history;
}

int ReadReviewHistoryFile(const std::string& path, ReviewHistory& history) {
    std::string text;
    bool cut = false;
    const int read = ReadHistoryText(path, text, cut);
    history = ReadReviewHistory(text);
    history.malformedLines += cut ? 1 : 0;
    return read;
}

std::string ReviewKeyName(const std::string& key) {
    std::string name;
    int number = 0;
    return ParseSentenceKey(key, name, number) ? name : key;
}
