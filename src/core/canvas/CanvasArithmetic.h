// The arithmetic of the canvases, free of any window: data values to pixel rows, levels to
// greys, the spectrogram's geometry and interpolation, frequency ticks, the play range picked
// with the pointer, the play-position column and the voiced test of the pitch track.
//
// Every conversion to a pixel truncates toward zero. Results that would not fit a pixel
// coordinate (an infinite or NaN value) are clamped first, so no input is undefined behaviour.
// All functions are reentrant and keep no state.
#pragma once

#include <vector>

// The margin of every canvas picture, in pixels on each side: the views draw inside it, the
// frame and the axes lie on its inner edge, and the pointer's columns count from it.
constexpr int kCanvasMargin = 2;

// A line from (x0, y0) to (x1, y1); a single point when both ends are equal.
struct PixelSegment {
    int x0, y0, x1, y1;
    bool IsPoint() const { return x0 == x1 && y0 == y1; }
};

// The smallest and largest of a run of values.
struct ValueExtent {
    double min, max;
};

// Extent of v[begin] … v[end - 1]; begin < end.
ValueExtent ExtentOf(const double* v, int begin, int end);

// Row of value v in an area whose top row y shows `high` and whose row y + h shows `low`:
// trunc(h − v/s + low/s + y) with s = (high − low)/h. With equal limits the scale collapses
// to a step: values at or above the limit go to row y, the rest (and NaN) to row y + h.
int ScaleRow(double v, double low, double high, int y, int h);

// Row of a fraction 0 … 1: trunc(h − v·h + y), so 1 lands on row y and 0 on row y + h.
int FractionRow(double v, int y, int h);

// Row of a waveform sample between `bottom` (row y + h) and `top` (row y). A constant
// waveform (top == bottom) is drawn along the middle row y + h/2.
int WaveRow(double v, double bottom, double top, int y, int h);

// Grey 0 … 255 of a level: (level − levelMin)·255/(levelMax − levelMin), clamped and
// truncated. Equal limits make a threshold: at or above the limit white, below it black.
int LevelToGrey(double level, double levelMin, double levelMax);

// The waveform view of n samples in the area (x, y, w, h). Below 4 samples per column: one
// line per pair of neighbouring samples. From 4: one vertical segment (or point) per finished
// group of n/w samples, at the group's middle; the last, unfinished group is left out.
std::vector<PixelSegment> WaveSegments(const double* v, int n, double top, double bottom, int x,
                                       int y, int w, int h);

// The slice curve over bins lowBin … highBin − 1 of a slice of `count` entries (the bin range
// is clipped to the slice). It sits 2 rows below the frame's scale: levelMax on row y + 2.
std::vector<PixelSegment> SliceSegments(const double* slice, int count, int lowBin, int highBin,
                                        double levelMin, double levelMax, int x, int y, int w,
                                        int h);

// The part of a w-pixel-wide area that a map of `frames` frames, `interval` samples apart,
// `bins` bins each, covers: its columns, centred with `margin` empty columns on the left.
struct MapColumns {
    int columns;
    int margin;
};
MapColumns LayOutMapColumns(int frames, int interval, int bins, int w);

// Bilinear interpolation of a frame-major map at fractional frame u and fractional bin v;
// the neighbours are clipped to the last frame and the last bin.
double MapLevelAt(const double* map, int frames, int bins, double u, double v);

// The frequency range a view shows: lowHz raised to 0, highHz cut to half the sample rate.
// `drawable` is false when nothing can be drawn (lowHz ≥ highHz as given, no positive rate, or
// nothing left after the cuts).
struct FrequencySpan {
    int low;
    int top;
    bool drawable;
};
FrequencySpan ClipFrequencySpan(int lowHz, int highHz, int sampleRate);

// Greys of the spectrogram: `columns` × h pixels, row-major with row 0 the bottom row
// (element r·columns + c). Column c reads frame c·frames/columns, row r reads the bin of
// r·(top − low)/h + low Hz.
std::vector<unsigned char> RenderMapGreys(const double* map, int frames, int bins, int sampleRate,
                                          FrequencySpan span, int columns, int h, double levelMin,
                                          double levelMax);

// Ticks of a frequency scale drawn along an edge of a bitmap `bitmapHeight` rows high: every
// 1000 Hz (every 100 Hz when the range is narrower than 1000 Hz) and long ones every 5000 Hz,
// from 0 up to but not including the top. Row t = H − (f − low)·(H − 2m)/(top − low) − m,
// m the canvas margin.
struct FrequencyTick {
    int row;
    bool major;
};
std::vector<FrequencyTick> FrequencyTicks(int lowHz, int highHz, int sampleRate, int bitmapHeight);

// The play range chosen by a press at x0 and a release at x1 on a waveform `clientWidth`
// pixels wide showing waveCount samples. Positions at most one pixel apart reset the range
// to the whole waveform. Otherwise the columns are clamped to the waveform area, the range
// never reaches past the last sample, and the band to mark starts at markX, markWidth wide.
struct PlayRangePick {
    bool reset;
    int start;
    int length;
    int markX;
    int markWidth;
};
PlayRangePick PickPlayRange(int x0, int x1, int clientWidth, int waveCount);

// Column of the play-position line for a sample, on a waveform view `width` pixels wide.
int PlayLineColumn(int sample, int width, int waveCount);

// A band drawn at x, w wide when the view was oldWidth pixels wide, stretched to newWidth.
struct BandPlace {
    int x;
    int width;
};
BandPlace RescaleBand(int x, int width, int oldWidth, int newWidth);

// Whether the pitch is continuous between two values: both at least 5 Hz and neither 1.7
// times the smaller one or more. Applied to a group's minimum and maximum it says whether
// every step inside the group is voiced.
bool IsVoicedStep(double pitchA, double pitchB);
