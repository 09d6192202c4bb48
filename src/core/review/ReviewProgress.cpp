/*
 * Derives chart data from the review history: daily counts of distinct keys over a window ending
 * today, and the score percentages of one name and its sentences.
 */
#include "core/review/ReviewProgress.h"

#include <algorithm>
#include <set>
#include <utility>

std::vector<int> ReviewsPerDay(const ReviewHistory& history, int today, int days) {
    std::vector<int> counts(std::max(days, 0), 0);
    const int first = today - days + 1;
    std::set<std::pair<int, std::string>> counted; // days and keys
    for (const ReviewRecord& record : history.records) {
        // Days after today are clamped to today. The set counts each day and key pair once, so
        // three lines of one key on day 10 add 1.
        const int day = std::min(record.day, today);
        if (day >= first && counted.insert({day, record.key}).second)
            ++counts[day - first];
    }
    return counts;
}

std::vector<ScorePoint> ScoreSeries(const ReviewHistory& history, const std::string& name,
                                    int today) {
    std::vector<ScorePoint> points;
    for (const ReviewRecord& record : history.records)
        if (ReviewKeyName(record.key) == name)
            points.push_back({std::min(record.day, today), record.kind,
                              int(static_cast<long long>(record.score) * 100 / record.total)});
    return points;
}
