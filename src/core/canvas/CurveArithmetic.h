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
