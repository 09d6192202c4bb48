// The practice list's charts: days to columns, percentages to rows, counts to bars.
#include <gtest/gtest.h>

#include "core/canvas/ChartArithmetic.h"

namespace {

TEST(ChartArithmetic, DaysAndPercentagesSpanTheBoxExactly) {
    const ChartBox box{10, 20, 101, 51};
    const struct {
        int day, first, last, column;
    } days[] = {{100, 100, 130, 10}, {130, 100, 130, 110}, {115, 100, 130, 60},
                {90, 100, 130, 10},  {200, 100, 130, 110}, // clamped
                {100, 100, 100, 60}};                      // one day: the middle
    for (const auto& d : days)
        EXPECT_EQ(DayColumn(d.day, d.first, d.last, box), d.column) << d.day;
    EXPECT_EQ(PercentRow(100, box), 20);
    EXPECT_EQ(PercentRow(0, box), 70);
    EXPECT_EQ(PercentRow(50, box), 45);
    EXPECT_EQ(PercentRow(150, box), 20);
    EXPECT_EQ(PercentRow(-5, box), 70);
}

TEST(ChartArithmetic, BarsStandOnTheBottomAndTheLargestFillsTheHeight) {
    const ChartBox box{0, 0, 30, 40};
    const std::vector<ChartBar> bars = CountBars({0, 4, 1, 8, 0, 2, 0, 0, 0, 3}, box);
    ASSERT_EQ(bars.size(), 10u);
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].x, int(i) * 3);
        EXPECT_EQ(bars[i].w, 2); // a column between neighbours
        EXPECT_EQ(bars[i].y + bars[i].h, 40);
    }
    EXPECT_EQ(bars[0].h, 0);
    EXPECT_EQ(bars[3].h, 40);
    EXPECT_EQ(bars[1].h, 20);
    EXPECT_EQ(bars[2].h, 5);

    // Narrower than the bars: each keeps a column; a small count keeps a row.
    const std::vector<ChartBar> narrow = CountBars({1, 1000, 1}, {0, 0, 2, 10});
    EXPECT_EQ(narrow[0].w, 1);
    EXPECT_EQ(narrow[0].h, 1);
    EXPECT_EQ(narrow[1].h, 10);
    EXPECT_TRUE(CountBars({}, box).empty());
    for (const ChartBar& bar : CountBars({0, 0}, box))
        EXPECT_EQ(bar.h, 0);
}

} // namespace
