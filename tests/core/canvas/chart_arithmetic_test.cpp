// The practice list's charts: days to columns, percentages to rows, counts to bars.
#include <gtest/gtest.h>

#include "core/canvas/ChartArithmetic.h"
#include "core/library/CalendarDay.h"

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

// The days axis carries dates: the first and the last day always, days evenly between as far
// as their labels fit.
TEST(ChartArithmetic, TheDaysAxisIsLabelledWithDatesThatFit) {
    const int first = DayNumber({2026, 5, 2}), last = DayNumber({2026, 6, 30});
    EXPECT_EQ(DayLabel(first), "5/2");
    EXPECT_EQ(DayLabel(last), "6/30");

    const ChartBox box{10, 0, 301, 50};
    const std::vector<DayTick> wide = DayTicks(first, last, box, 30); // (301 + 30) / 60: 5
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide.front().label, "5/2");
    EXPECT_EQ(wide.front().x, 10);
    EXPECT_EQ(wide.back().label, "6/30");
    EXPECT_EQ(wide.back().x, 310);
    for (const DayTick& tick : wide)
        EXPECT_EQ(tick.x, DayColumn(tick.day, first, last, box)) << tick.label;

    EXPECT_EQ(DayTicks(first, last, {0, 0, 90, 50}, 30).size(), 2u); // both ends only
    EXPECT_EQ(DayTicks(first, last, {0, 0, 50, 50}, 30).size(), 1u); // the first only
    EXPECT_EQ(DayTicks(first, first + 2, box, 30).size(), 3u);       // no more than the days
    const std::vector<DayTick> one = DayTicks(last, last, box, 30);  // one day: the middle
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].x, 160);
}

} // namespace
