/*
 * Parses history text into review records, keeping only lines whose kind is a review and whose
 * total is positive, and counting the lines that cannot be parsed. The records are then put in
 * order of day and second. The file reader adds one malformed line when the text was cut.
 */
#include "core/review/ReviewHistory.h"

#include <algorithm>

#include "core/library/ScoreHistory.h"
#include "core/sentences/SentenceKeys.h"
#include "core/text/TextLines.h"

ReviewHistory ReadReviewHistory(const std::string& text) {
    ReviewHistory history;
    HistoryLine parsed;
    ForEachLineInPlace(text, [&](std::string_view line) {
        if (line.empty())
            return;
        if (!ParseHistoryLine(line, parsed)) {
            ++history.malformedLines;
            return;
        }
        ReviewRecord record;
        // Lines with a total of 0 are dropped without being counted as malformed; later
        // percentages divide by total.
        if (!ReviewKindOf(parsed.kind, record.kind, record.stoppedEarly) || parsed.total == 0)
            return;
        record.day = parsed.day;
        record.second = parsed.second;
        record.key.assign(parsed.name);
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
    // A key that is not a valid sentence key is returned as is, so plain phrase names map to
    // themselves.
    return ParseSentenceKey(key, name, number) ? name : key;
}
