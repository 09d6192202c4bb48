// The arithmetic of the comparison view: curves with gaps (NaN) on a shared time axis, and
// the value range two curves share. Reentrant, no state; pixels truncate as ScaleRow does.
#pragma once

#include <vector>

#include "core/canvas/CanvasArithmetic.h"

// The curve of values[0 ... n-1] in the area (x, y, w, h): entry i on column
// x + i (w - 1) / (n - 1) (x for a single entry), its row ScaleRow(v, low, high, y, h). Two
// neighbouring finite entries make a line; a finite entry with no finite neighbour a point;
// NaN and infinite entries are gaps.
std::vector<PixelSegment> CurveSegments(const std::vector<double>& values, double low, double high,
                                        int x, int y, int w, int h);

// The smallest and largest finite value of both curves, widened by margin on each side;
// {-margin, margin} when neither has a finite value.
ValueExtent SharedExtent(const std::vector<double>& a, const std::vector<double>& b, double margin);

// The ticks of an axis from low to high: the multiples of the smallest step 1, 2 or 5 x 10^k
// that leaves at most maxTicks of them in [low, high], ascending. Empty when high <= low,
// either is not finite or maxTicks < 1.
std::vector<double> AxisTicks(double low, double high, int maxTicks);

// The column of time `seconds` on a curve of n entries frameSeconds apart drawn over columns
// x ... x + w - 1 (entry i stands at seconds i * frameSeconds, on the column CurveSegments
// gives it); x when n < 2 or frameSeconds <= 0.
int TimeColumn(double seconds, double frameSeconds, int n, int x, int w);
