// History lines for the review tests.
#pragma once

#include <string>

#include "core/library/CalendarDay.h"

// Builds one line in the five-column form: when, key, score, total and kind, separated by tabs and
// ended by a line break.
inline std::string HistoryRow(const std::string& when, const std::string& key, int score, int total,
                              const std::string& kind) {
    return when + "\t" + key + "\t" + std::to_string(score) + "\t" + std::to_string(total) + "\t" +
           kind + "\n";
}

// "2026-06-30" as a day number.
inline int Day(const char* date) {
    // The date is read at fixed places and must be "YYYY-MM-DD": "2026-06-30" gives 2026, 6 and
    // 30.
    const std::string text(date);
    return DayNumber(
        {std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))});
}
