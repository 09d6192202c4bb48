// The arithmetic of the practice list's two small charts: days across, scores (0-100 %) or
// counts up. Reentrant, no state; pixels truncate toward the box's top left.
#pragma once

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
