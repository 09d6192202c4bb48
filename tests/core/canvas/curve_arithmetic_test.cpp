// The comparison view's curves: gaps, lone points, the column of each entry, the shared range.
#include <gtest/gtest.h>

#include <cmath>

#include "core/canvas/CurveArithmetic.h"

namespace {
// A NaN entry marks a gap in a curve.
const double kGap = std::nan("");

// Compares only the two end points of each segment.
bool Same(const PixelSegment& a, const PixelSegment& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
} // namespace

// The arguments after the value range are left, top, width and height. Five entries over width 41
// fall on columns 10 + 10i, and values 0 … 10 map to rows 100 … 0. The gap at entry 2 ends the
// first run, so the lone 5.0 at column 40, row 50, becomes a segment from a point to itself.
TEST(CurveSegments, GapsSplitTheCurveAndLoneEntriesArePoints) {
    // Five entries over columns 10 ... 50 (every 10), values 0 ... 10 over rows 100 ... 0.
    const std::vector<double> values{0.0, 10.0, kGap, 5.0, kGap};
    const std::vector<PixelSegment> s = CurveSegments(values, 0.0, 10.0, 10, 0, 41, 100);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(Same(s[0], {10, 100, 20, 0}));
    EXPECT_TRUE(Same(s[1], {40, 50, 40, 50}));
}

TEST(CurveSegments, NothingFiniteDrawsNothing) {
    // An infinite entry is drawn no more than a gap.
    EXPECT_TRUE(CurveSegments({kGap, INFINITY, kGap}, 0.0, 1.0, 0, 0, 100, 100).empty());
    EXPECT_TRUE(CurveSegments({}, 0.0, 1.0, 0, 0, 100, 100).empty());
}

// With 1000 entries over width 300 from column 2, the last entry lands on 2 + 300 − 1 = 301. The
// value 1.0, the middle of 0 … 2, lands on row 2 + 100 / 2 = 52.
TEST(CurveSegments, TheLastEntryIsOnTheLastColumn) {
    const std::vector<double> values(1000, 1.0);
    const std::vector<PixelSegment> s = CurveSegments(values, 0.0, 2.0, 2, 2, 300, 100);
    ASSERT_EQ(s.size(), 999u);
    EXPECT_EQ(s.front().x0, 2);
    EXPECT_EQ(s.back().x1, 301);
    EXPECT_EQ(s.back().y1, 52);
}

TEST(SharedExtent, SpansBothCurvesSkippingGaps) {
    // The extent is the smallest and largest finite value of both curves, widened by the margin:
    // −3 … 4 becomes −4 … 5. With no finite value at all, the extent is ±margin about 0.
    const ValueExtent e = SharedExtent({kGap, -3.0, 1.0}, {4.0, kGap}, 1.0);
    EXPECT_DOUBLE_EQ(e.min, -4.0);
    EXPECT_DOUBLE_EQ(e.max, 5.0);
    const ValueExtent none = SharedExtent({kGap}, {}, 2.0);
    EXPECT_DOUBLE_EQ(none.min, -2.0);
    EXPECT_DOUBLE_EQ(none.max, 2.0);
}

TEST(AxisTicks, StepsOfOneTwoOrFiveWithinTheLimit) {
    struct Case {
        double low, high;
        int most;
        std::vector<double> ticks;
    } cases[] = {
        {0.0, 1.0, 5, {0.0, 0.5, 1.0}}, // a step of 0.2 gives six: too many
        {-3.4, 2.7, 8, {-3, -2, -1, 0, 1, 2}},
        {-7.0, 6.0, 4, {-5, 0, 5}},
        {0.03, 2.61, 6, {0.5, 1.0, 1.5, 2.0, 2.5}},
        {1.0, 1.0, 5, {}},
        {0.0, 1.0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " ... " << c.high << " at most " << c.most);
        const std::vector<double> ticks = AxisTicks(c.low, c.high, c.most);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
            // A tick at zero must be +0, so that its label never reads −0.
            EXPECT_FALSE(ticks[i] == 0.0 && std::signbit(ticks[i])) << "labelled -0";
        }
    }
}

// Eleven entries over width 101 from column 5 sit on columns 5 + 10i. TimeColumn turns a time into
// an entry by the spacing (0.03 / 0.01 is entry 3) and must hit that entry's column. A spacing of
// 0 puts the time on the first column.
TEST(TimeColumn, StandsOnTheColumnsOfTheCurvesEntries) {
    // Eleven entries 10 ms apart over columns 5 ... 105.
    const std::vector<double> values(11, 0.0);
    const std::vector<PixelSegment> s = CurveSegments(values, -1.0, 1.0, 5, 0, 101, 10);
    EXPECT_EQ(TimeColumn(0.0, 0.01, 11, 5, 101), s.front().x0);
    EXPECT_EQ(TimeColumn(0.03, 0.01, 11, 5, 101), s[3].x0);
    EXPECT_EQ(TimeColumn(0.1, 0.01, 11, 5, 101), s.back().x1);
    EXPECT_EQ(TimeColumn(0.05, 0.0, 11, 5, 101), 5);
}
