// The comparison view's curves: gaps, lone points, the column of each entry, the shared range.
#include <gtest/gtest.h>

#include <cmath>

#include "core/canvas/CurveArithmetic.h"

namespace {
const double kGap = std::nan("");

bool Same(const PixelSegment& a, const PixelSegment& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}
} // namespace

TEST(CurveSegments, GapsSplitTheCurveAndLoneEntriesArePoints) {
    // Five entries over columns 10 ... 50 (every 10), values 0 ... 10 over rows 100 ... 0.
    const std::vector<double> values{0.0, 10.0, kGap, 5.0, kGap};
    const std::vector<PixelSegment> s = CurveSegments(values, 0.0, 10.0, 10, 0, 41, 100);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(Same(s[0], {10, 100, 20, 0}));
    EXPECT_TRUE(Same(s[1], {40, 50, 40, 50}));
}

TEST(CurveSegments, NothingFiniteDrawsNothing) {
    EXPECT_TRUE(CurveSegments({kGap, INFINITY, kGap}, 0.0, 1.0, 0, 0, 100, 100).empty());
    EXPECT_TRUE(CurveSegments({}, 0.0, 1.0, 0, 0, 100, 100).empty());
}

TEST(CurveSegments, TheLastEntryIsOnTheLastColumn) {
    const std::vector<double> values(1000, 1.0);
    const std::vector<PixelSegment> s = CurveSegments(values, 0.0, 2.0, 2, 2, 300, 100);
    ASSERT_EQ(s.size(), 999u);
    EXPECT_EQ(s.front().x0, 2);
    EXPECT_EQ(s.back().x1, 301);
    EXPECT_EQ(s.back().y1, 52);
}

TEST(SharedExtent, SpansBothCurvesSkippingGaps) {
    const ValueExtent e = SharedExtent({kGap, -3.0, 1.0}, {4.0, kGap}, 1.0);
    EXPECT_DOUBLE_EQ(e.min, -4.0);
    EXPECT_DOUBLE_EQ(e.max, 5.0);
    const ValueExtent none = SharedExtent({kGap}, {}, 2.0);
    EXPECT_DOUBLE_EQ(none.min, -2.0);
    EXPECT_DOUBLE_EQ(none.max, 2.0);
}
