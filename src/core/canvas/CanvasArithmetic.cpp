// The canvases' data-to-pixel arithmetic (see CanvasArithmetic.h).
#include "core/canvas/CanvasArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Far outside any bitmap, yet safe to truncate to int.
constexpr double kPixelLimit = 1.0e7;

int truncPixel(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

} // namespace

// v[begin] is read unconditionally, so the range must be non-empty.
ValueExtent ExtentOf(const double* v, int begin, int end) {
    ValueExtent extent{v[begin], v[begin]};
    for (int i = begin + 1; i < end; ++i) {
        extent.min = std::min(extent.min, v[i]);
        extent.max = std::max(extent.max, v[i]);
    }
    return extent;
}

// Example: low 0, high 100, y 10, h 50 gives s 2, so v 25 maps to 50 − 12.5 + 10 = 47.5, row 47,
// and v 100 maps to row 10. Values outside low … high land outside the area; only truncPixel
// bounds them. The equal-limits test comes before the NaN test, and NaN fails v >= high, so NaN
// still goes to y + h.
int ScaleRow(double v, double low, double high, int y, int h) {
    if (high == low)
        return v >= high ? y : y + h;
    if (std::isnan(v))
        return y + h;
    const double s = (high - low) / h;
    return truncPixel(h - v / s + low / s + y);
}

// Example: y 0, h 40, v 0.25 gives row 30.
int FractionRow(double v, int y, int h) {
    return truncPixel(h - v * h + y);
}

int WaveRow(double v, double bottom, double top, int y, int h) {
    if (top == bottom)
        return y + h / 2;
    // bottom is passed as ScaleRow's low and top as its high.
    return ScaleRow(v, bottom, top, y, h);
}

int LevelToGrey(double level, double levelMin, double levelMax) {
    if (levelMax == levelMin)
        return level >= levelMax ? 255 : 0;
    // Example: limits -60 and 0, level -30 gives 127.5, grey 127. The NaN test catches a NaN level
    // as well as an inf − inf quotient.
    const double g = (level - levelMin) * 255.0 / (levelMax - levelMin);
    if (std::isnan(g))
        return 0;
    return static_cast<int>(std::clamp(g, 0.0, 255.0));
}

std::vector<PixelSegment> WaveSegments(const double* v, int n, double top, double bottom, int x,
                                       int y, int w, int h) {
    std::vector<PixelSegment> segments;
    if (!v || n < 2 || w <= 0 || h <= 0)
        return segments;
    // p is the fractional samples per pixel and sets the columns; g is its truncation and picks
    // the mode. Example: n 300, w 100 gives p 3, g 3, so lines are drawn and sample 3 sits on
    // column x + 1.
    const double p = static_cast<double>(n) / w; // samples per pixel
    const int g = n / w;                         // samples per column
    auto row = [&](double value) { return WaveRow(value, bottom, top, y, h); };
    if (g < 4) {
        for (int i = 0; i + 1 < n; ++i)
            segments.push_back(
                {truncPixel(i / p + x), row(v[i]), truncPixel((i + 1) / p + x), row(v[i + 1])});
        return segments;
    }
    // A group of g samples ends where the next one starts; the last, unfinished group and
    // the final sample are not drawn.
    for (int end = g; end <= n - 2; end += g) {
        const ValueExtent extent = ExtentOf(v, end - g, end);
        const int c = truncPixel((end - g / 2) / p + x);
        segments.push_back({c, row(extent.min), c, row(extent.max)});
    }
    return segments;
}

std::vector<PixelSegment> SliceSegments(const double* slice, int count, int lowBin, int highBin,
                                        double levelMin, double levelMax, int x, int y, int w,
                                        int h) {
    std::vector<PixelSegment> segments;
    // At least two bins must remain after clipping to draw a line.
    const int lo = std::max(lowBin, 0);
    const int hi = std::min(highBin, count);
    if (!slice || hi - lo < 2 || w <= 0 || h <= 0)
        return segments;
    // Example: lo 10, hi 110, w 200 gives q 0.5, so bin 60 falls on column x + 100.
    const double q = static_cast<double>(hi - lo) / w; // bins per pixel
    auto column = [&](int i) { return truncPixel(i / q + x - lo / q); };
    auto row = [&](double level) { return ScaleRow(level, levelMin, levelMax, y + 2, h); };
    for (int i = lo; i + 1 < hi; ++i)
        segments.push_back({column(i), row(slice[i]), column(i + 1), row(slice[i + 1])});
    return segments;
}

MapColumns LayOutMapColumns(int frames, int interval, int bins, int w) {
    const int64_t covered = static_cast<int64_t>(frames) * interval;
    // The map takes covered/(covered + 2·bins) of the width. Example: 100 frames, interval 256,
    // 512 bins, w 800 gives 25600·800/26624 = 769 columns and margin 15. int64 keeps the products
    // from overflowing.
    const int64_t whole = covered + 2 * static_cast<int64_t>(bins);
    if (frames <= 0 || interval <= 0 || bins <= 0 || w <= 0 || whole <= 0)
        return {0, 0};
    const int columns = static_cast<int>(covered * w / whole);
    return {columns, (w - columns) / 2};
}

double MapLevelAt(const double* map, int frames, int bins, double u, double v) {
    // frames and bins must be at least 1 for the clamps to be valid. Example: u 2.25, v 7.5
    // weights frames 2 and 3 by 0.75 and 0.25 and bins 7 and 8 by halves. On the last frame f1
    // equals f0.
    const int f0 = std::clamp(truncPixel(u), 0, frames - 1);
    const int f1 = std::min(f0 + 1, frames - 1);
    const int k1 = std::clamp(truncPixel(v), 0, bins - 1);
    const int k2 = std::min(k1 + 1, bins - 1);
    const double tu = u - f0;
    const double tv = v - k1;
    const double* frame0 = map + static_cast<int64_t>(f0) * bins;
    const double* frame1 = map + static_cast<int64_t>(f1) * bins;
    return (1 - tu) * ((1 - tv) * frame0[k1] + tv * frame0[k2]) +
           tu * ((1 - tv) * frame1[k1] + tv * frame1[k2]);
}

FrequencySpan ClipFrequencySpan(int lowHz, int highHz, int sampleRate) {
    // Example: 0 … 30000 Hz at 44100 Hz gives top 22050.
    const int top = std::min(highHz, sampleRate / 2);
    const int low = std::max(lowHz, 0);
    return {low, top, lowHz < highHz && sampleRate > 0 && top > low};
}

std::vector<unsigned char> RenderMapGreys(const double* map, int frames, int bins, int sampleRate,
                                          FrequencySpan span, int columns, int h, double levelMin,
                                          double levelMax) {
    std::vector<unsigned char> greys;
    if (!map || frames <= 0 || bins <= 0 || !span.drawable || columns <= 0 || h <= 0)
        return greys;
    greys.resize(static_cast<size_t>(columns) * h);
    const double framesPerColumn = static_cast<double>(frames) / columns;
    // Example: 44100 Hz and 1024 bins gives binHz about 21.53. A span of 0 … 11025 over h 512 then
    // gives binsPerRow 1.0, so row r reads bin r.
    const double binHz = sampleRate * 0.5 / bins;
    const double binsPerRow = (static_cast<double>(span.top - span.low) / h) / binHz;
    const double bottomBin = span.low / binHz;
    for (int r = 0; r < h; ++r) {
        const double v = r * binsPerRow + bottomBin;
        for (int c = 0; c < columns; ++c) {
            const double level = MapLevelAt(map, frames, bins, c * framesPerColumn, v);
            greys[static_cast<size_t>(r) * columns + c] =
                static_cast<unsigned char>(LevelToGrey(level, levelMin, levelMax));
        }
    }
    return greys;
}

std::vector<FrequencyTick> FrequencyTicks(int lowHz, int highHz, int sampleRate, int bitmapHeight) {
    std::vector<FrequencyTick> ticks;
    if (lowHz >= highHz || sampleRate <= 0)
        return ticks;
    const int top = std::min(highHz, sampleRate / 2);
    const int low = std::max(lowHz, 0);
    const int64_t range = top - low;
    // The minor pass and the major pass both hit multiples of 5000, so those frequencies give two
    // ticks, one of each kind. Frequencies below low are skipped and top itself is excluded.
    auto addTicks = [&](int step, bool major) {
        for (int f = 0; f < top; f += step) {
            if (f < low)
                continue;
            // Example: low 0, top 8000, H 200 puts 1000 Hz on row 200 − 196000/8000 − 2 = 174,
            // with integer division.
            const int64_t t = bitmapHeight -
                              (f - low) * int64_t{bitmapHeight - 2 * kCanvasMargin} / range -
                              kCanvasMargin;
            ticks.push_back({static_cast<int>(t), major});
        }
    };
    addTicks(range < 1000 ? 100 : 1000, false);
    addTicks(5000, true);
    return ticks;
}

PlayRangePick PickPlayRange(int x0, int x1, int clientWidth, int waveCount) {
    if (std::abs(x1 - x0) <= 1)
        return {true, 0, waveCount, 0, 0};
    // Example: clientWidth 404, waveCount 40000, press 52, release 152. This gives a 50, b 150, k
    // 100, start 5000 and length 10000, marked from column 52, 100 wide.
    const int a = std::max(std::min(x0, x1) - kCanvasMargin, 0);
    // A release left of the waveform area (the pointer is grabbed while a button is held)
    // must not give a negative width.
    const int b =
        std::max(std::min(std::max(x0, x1) - kCanvasMargin, clientWidth - kCanvasMargin), a);
    const int areaWidth = clientWidth - 2 * kCanvasMargin;
    const double k = areaWidth > 0 ? static_cast<double>(waveCount) / areaWidth : 0.0; // per column
    const int start = std::min(truncPixel(a * k), waveCount);
    int length = truncPixel((b - a) * k);
    // The sum is taken in int64 so that a large start plus length cannot overflow.
    if (static_cast<int64_t>(start) + length > waveCount)
        length = waveCount - start;
    return {false, start, length, a + kCanvasMargin, b - a};
}

int PlayLineColumn(int sample, int width, int waveCount) {
    if (waveCount <= 0)
        return kCanvasMargin;
    // Example: width 404, sample 20000 of 40000 gives 200 + 2 = column 202.
    return truncPixel(static_cast<double>(width - 2 * kCanvasMargin) * sample / waveCount) +
           kCanvasMargin;
}

BandPlace RescaleBand(int x, int width, int oldWidth, int newWidth) {
    // A zero old width is returned unchanged, which avoids dividing by zero. Example: x 100, width
    // 50 stretched from 400 to 800 gives 200 and 100.
    if (oldWidth == 0 || newWidth == oldWidth)
        return {x, width};
    return {static_cast<int>(int64_t{x} * newWidth / oldWidth),
            static_cast<int>(int64_t{width} * newWidth / oldWidth)};
}

bool IsVoicedStep(double pitchA, double pitchB) {
    // The negated form makes NaN unvoiced. Example: 100 and 169 are voiced (ratio 1.69); 100 and
    // 170 are not.
    if (!(pitchA >= 5.0 && pitchB >= 5.0))
        return false;
    const double m = std::min(pitchA, pitchB);
    return pitchA / m < 1.7 && pitchB / m < 1.7;
}
