// The arithmetic of the practice list's two small charts: days across, scores (0-100 %) or
// counts up. Reentrant, no state; pixels truncate toward the box's top left.
#pragma once

#include <string>
#include <vector>

struct ChartBox {
    int x = 0, y = 0, w = 0, h = 0; // columns x ... x + w - 1, rows y ... y + h - 1
};

// The column of day among firstDay ... lastDay: firstDay on x, lastDay on x + w - 1; the
// middle column when the two are the same day. Days outside are clamped to the range.
int DayColumn(int day, int firstDay, int lastDay, const ChartBox& box);

// The row of a percentage: 100 on y, 0 on y + h - 1; clamped to 0-100.
int PercentRow(int percent, const ChartBox& box);

struct ChartBar {
    int x = 0, y = 0, w = 0, h = 0;
};

// One bar per count, side by side over the box's width with a column between neighbours
// (at least a column wide each); the largest count fills the height, a count above zero
// gets at least one row, a zero count an empty bar (h 0) standing on the bottom row.
std::vector<ChartBar> CountBars(const std::vector<int>& counts, const ChartBox& box);

// A date under the days axis: its day, its column (DayColumn) and "M/D".
struct DayTick {
    int day = 0;
    int x = 0;
    std::string label;
};

// "M/D" of a day number (core/library/CalendarDay.h), e.g. "6/30".
std::string DayLabel(int day);

// The dates under the days axis of firstDay ... lastDay: the first and the last day and, as
// far as labels of labelWidth columns fit with a label's width between them, days evenly
// between; one tick when the two are the same day or only one label fits.
std::vector<DayTick> DayTicks(int firstDay, int lastDay, const ChartBox& box, int labelWidth);
