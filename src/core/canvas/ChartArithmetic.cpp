/*
 * Maps days to columns and percentages to rows inside a ChartBox, lays out count bars across it,
 * and picks evenly spaced date ticks. DayTicks places each tick through DayColumn and labels it
 * through DayLabel, which formats the calendar date DateOfDay gives. Nothing keeps state between
 * calls.
 */
#include "core/canvas/ChartArithmetic.h"

#include <algorithm>

#include "core/library/CalendarDay.h"

int DayColumn(int day, int firstDay, int lastDay, const ChartBox& box) {
    if (lastDay <= firstDay)
        return box.x + (box.w - 1) / 2;
    const long long offset = std::clamp(day, firstDay, lastDay) - firstDay;
    // Example: days 0 … 10 in a box 101 wide puts day 5 on column x + 50.
    return box.x + int(offset * (box.w - 1) / (lastDay - firstDay));
}

int PercentRow(int percent, const ChartBox& box) {
    const int p = std::clamp(percent, 0, 100);
    return box.y + (100 - p) * (box.h - 1) / 100;
}

std::vector<ChartBar> CountBars(const std::vector<int>& counts, const ChartBox& box) {
    std::vector<ChartBar> bars;
    const int n = int(counts.size());
    if (n == 0)
        return bars;
    const int largest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int bottom = box.y + box.h; // one past the last row
    for (int i = 0; i < n; ++i) {
        ChartBar bar;
        bar.x = box.x + i * box.w / n;
        // A bar ends one column before the next bar starts, giving the gap between neighbours.
        bar.w = std::max(1, box.x + (i + 1) * box.w / n - bar.x - 1);
        const int count = std::max(0, counts[i]);
        // The largest count is raised to at least 1, so all-zero or negative counts never divide
        // by zero. Heights round down.
        bar.h = count == 0 ? 0 : std::max(1, int(static_cast<long long>(count) * box.h / largest));
        bar.y = bottom - bar.h;
        bars.push_back(bar);
    }
    return bars;
}

std::string DayLabel(int day) {
    const CalendarDate date = DateOfDay(day);
    return std::to_string(date.month) + "/" + std::to_string(date.day);
}

std::vector<DayTick> DayTicks(int firstDay, int lastDay, const ChartBox& box, int labelWidth) {
    const int days = std::max(0, lastDay - firstDay) + 1;
    // n labels with a label's width between neighbours take (2n - 1) label widths.
    const int width = std::max(1, labelWidth);
    // Example: w 300, labels 40 wide gives 340/80 = 4 ticks. Over 31 days those fall on days 0,
    // 10, 20 and 30.
    const int count = std::clamp((box.w + width) / (2 * width), 1, days);
    std::vector<DayTick> ticks;
    for (int i = 0; i < count; ++i) {
        const int day = count == 1
                            ? firstDay
                            : firstDay + int(static_cast<long long>(i) * (days - 1) / (count - 1));
        ticks.push_back({day, DayColumn(day, firstDay, lastDay, box), DayLabel(day)});
    }
    return ticks;
}
