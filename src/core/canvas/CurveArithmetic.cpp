/*
 * Draws curves whose entries are spread evenly over a box's columns and placed on rows by
 * ScaleRow, breaking the line at non-finite entries. SharedExtent finds one value range covering
 * two curves, AxisTicks picks tick values on a 1, 2, 5 × 10^k step, and TimeColumn puts a time in
 * seconds on the same columns columnOf gives the entries.
 */
#include "core/canvas/CurveArithmetic.h"

#include <cmath>

namespace {

int columnOf(int i, int n, int x, int w) {
    if (n < 2)
        return x;
    // The product is taken in long long so that large indices times widths cannot overflow.
    return x + int((long long)i * (w - 1) / (n - 1));
}

} // namespace

std::vector<PixelSegment> CurveSegments(const std::vector<double>& values, double low, double high,
                                        int x, int y, int w, int h) {
    std::vector<PixelSegment> segments;
    const int n = int(values.size());
    auto finite = [&](int i) { return i >= 0 && i < n && std::isfinite(values[i]); };
    for (int i = 0; i < n; ++i) {
        if (!finite(i))
            continue;
        const int c = columnOf(i, n, x, w);
        const int r = ScaleRow(values[i], low, high, y, h);
        // An entry draws the line to a finite successor. An entry that ends a run draws nothing
        // itself, since its predecessor's line already reaches it; only an entry isolated on both
        // sides becomes a point.
        if (finite(i + 1)) {
            segments.push_back(
                {c, r, columnOf(i + 1, n, x, w), ScaleRow(values[i + 1], low, high, y, h)});
        } else if (!finite(i - 1)) {
            segments.push_back({c, r, c, r});
        }
    }
    return segments;
}

ValueExtent SharedExtent(const std::vector<double>& a, const std::vector<double>& b,
                         double margin) {
    bool any = false;
    ValueExtent e{0.0, 0.0};
    for (const std::vector<double>* curve : {&a, &b}) {
        for (double v : *curve) {
            if (!std::isfinite(v))
                continue;
            // The first finite value seeds both ends; later values widen them.
            e.min = any ? std::fmin(e.min, v) : v;
            e.max = any ? std::fmax(e.max, v) : v;
            any = true;
        }
    }
    return {e.min - margin, e.max + margin};
}

std::vector<double> AxisTicks(double low, double high, int maxTicks) {
    std::vector<double> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || high <= low || maxTicks < 1)
        return ticks;
    // The search starts from the largest power of ten not above the range per tick. Example: 0 …
    // 37 with maxTicks 5 starts at step 1 (38 ticks). Step 2 gives 19, step 5 gives 8, and step 10
    // gives 4, so the ticks are 0, 10, 20 and 30. The 1e-9 lets ends that are multiples up to
    // rounding still count.
    double step = std::pow(10.0, std::floor(std::log10((high - low) / maxTicks)));
    for (int i = 0;; i = (i + 1) % 3) {
        const double first = std::ceil(low / step - 1e-9);
        const double last = std::floor(high / step + 1e-9);
        if (last - first + 1 <= maxTicks) {
            for (double k = first; k <= last; ++k)
                ticks.push_back(k * step + 0.0); // no -0
            return ticks;
        }
        step *= i == 1 ? 2.5 : 2.0; // 1 -> 2 -> 5 -> 10
    }
}

int TimeColumn(double seconds, double frameSeconds, int n, int x, int w) {
    if (n < 2 || frameSeconds <= 0.0)
        return x;
    // seconds/frameSeconds is the fractional entry index, scaled as columnOf scales whole indices.
    return x + int(seconds / frameSeconds * (w - 1) / (n - 1));
}
