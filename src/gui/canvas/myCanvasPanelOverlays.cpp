// The overlays of the spectrogram view: the pitch track on its own scale and the three power
// tracks, drawn only where the pitch is continuous (the plain power track everywhere), the
// legend, the pitch scale's labels and its ticks along the right edge.
#include <algorithm>
#include <array>
#include <cstdint>

#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

wxPen seriesPen(const char* colourName, int width) {
    return wxPen(wxColour(colourName), width, wxPENSTYLE_SOLID);
}

const char* const kPitchColour = "CORAL";
const char* const kPowerColour = "MIDNIGHT BLUE";
const char* const kHarmonicColour = "DARK GREEN";
const char* const kPitchPowerColour = "SPRING GREEN";

int truncHertz(double hertz) {
    return static_cast<int>(std::clamp(hertz, -1.0e9, 1.0e9));
}

} // namespace

void myCanvasPanel::SetTrackData(const double* pitch, int count, double pitchHigh, double pitchLow,
                                 const double* pitchPower, const double* power,
                                 const double* harmonicPower) {
    if (!m_mapData)
        return;
    m_trackPitch = pitch;
    m_trackCount = count;
    m_pitchHigh = pitchHigh;
    m_pitchLow = pitchLow;
    m_trackPitchPower = pitchPower;
    m_trackPower = power;
    m_trackHarmonicPower = harmonicPower;
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawTracks(area.x, area.y, area.width, area.height);
}

void myCanvasPanel::DrawTracks(int x, int y, int w, int h) {
    if (!m_trackPitch)
        return;
    {
        BitmapDC dc(*m_camvasBitmap);
        const MapColumns layout = LayOutMapColumns(m_mapFrames, m_mapInterval, m_mapBins, w);
        if (layout.columns > 0 && m_trackCount >= 2 && h > 0) {
            if (m_trackCount / layout.columns < 4)
                DrawTrackSteps(dc, x, y, h, layout.columns, layout.margin);
            else
                DrawTrackGroups(dc, x, y, h, layout.columns, layout.margin);
        }
        DrawTrackLegend(dc, x, y, w, h);
    }
    const wxRect area = DrawingArea();
    DrawPitchScale(area.x, area.y, area.width, area.height);
}

namespace {

// One track as drawn: its pen, whether it shows only where the pitch is continuous, and
// whether its values are pitches (else fractions 0 … 1).
struct TrackSeries {
    const double* values;
    const char* colour;
    int penWidth;
    bool voicedOnly;
    bool isPitch;
};

// The series in drawing order; absent power tracks are null.
std::array<TrackSeries, 4> seriesOf(const myCanvasPanel& canvas) {
    return {{{canvas.m_trackPower, kPowerColour, 1, false, false},
             {canvas.m_trackHarmonicPower, kHarmonicColour, 3, true, false},
             {canvas.m_trackPitchPower, kPitchPowerColour, 3, true, false},
             {canvas.m_trackPitch, kPitchColour, 3, true, true}}};
}

} // namespace

// Fewer than 4 entries per column: one line per step between neighbouring entries.
void myCanvasPanel::DrawTrackSteps(wxDC& dc, int x, int y, int h, int columns, int margin) {
    const int n = m_trackCount;
    const double p = static_cast<double>(n) / columns; // entries per pixel column
    auto column = [&](int i) { return static_cast<int>(i / p + x) + margin; };
    auto row = [&](const TrackSeries& s, double v) {
        return s.isPitch ? ScaleRow(v, m_pitchLow, m_pitchHigh, y, h) : FractionRow(v, y, h);
    };
    const std::array<TrackSeries, 4> series = seriesOf(*this);
    for (int i = 0; i + 1 < n; ++i) {
        const bool voiced = IsVoicedStep(m_trackPitch[i], m_trackPitch[i + 1]);
        for (const TrackSeries& s : series) {
            if (!s.values || (s.voicedOnly && !voiced))
                continue;
            dc.SetPen(seriesPen(s.colour, s.penWidth));
            dc.DrawLine(column(i), row(s, s.values[i]), column(i + 1), row(s, s.values[i + 1]));
        }
    }
}

// 4 or more entries per column: each finished group of n/columns entries becomes one vertical
// segment per series at the group's middle, or one point at the row of the series' minimum
// when the group's pitch stays on one row. A group counts as voiced when its lowest and
// highest pitch pass the step test, which makes every step inside the group voiced.
void myCanvasPanel::DrawTrackGroups(wxDC& dc, int x, int y, int h, int columns, int margin) {
    const int n = m_trackCount;
    const double p = static_cast<double>(n) / columns;
    const int g = n / columns;
    auto row = [&](const TrackSeries& s, double v) {
        return s.isPitch ? ScaleRow(v, m_pitchLow, m_pitchHigh, y, h) : FractionRow(v, y, h);
    };
    const std::array<TrackSeries, 4> series = seriesOf(*this);
    const TrackSeries& pitchSeries = series.back();
    for (int end = g; end <= n - 2; end += g) {
        const int begin = end - g;
        const int c = static_cast<int>((end - g / 2) / p + x) + margin;
        const ValueExtent pitch = ExtentOf(m_trackPitch, begin, end);
        const bool asPoints = static_cast<int16_t>(row(pitchSeries, pitch.max)) ==
                              static_cast<int16_t>(row(pitchSeries, pitch.min));
        const bool voiced = IsVoicedStep(pitch.min, pitch.max);
        for (const TrackSeries& s : series) {
            if (!s.values || (s.voicedOnly && !voiced))
                continue;
            dc.SetPen(seriesPen(s.colour, s.penWidth));
            const ValueExtent e = ExtentOf(s.values, begin, end);
            if (asPoints)
                dc.DrawPoint(c, row(s, e.min));
            else
                dc.DrawLine(c, row(s, e.min), c, row(s, e.max));
        }
    }
}

namespace {
// Legend texts stand at fixed offsets from the right edge A; where the toolkit's font is
// wider than those offsets allow, a text moves left so that it ends inside the picture.
void drawLegendText(wxDC& dc, const wxString& text, int x, int y, int A) {
    dc.DrawText(text, std::min(x, A - 2 - dc.GetTextExtent(text).x), y);
}
} // namespace

void myCanvasPanel::DrawTrackLegend(wxDC& dc, int x, int y, int w, int h) {
    const int A = w - x;
    dc.SetFont(CanvasLabelFont());
    dc.SetTextForeground(wxColour(kPitchColour));
    drawLegendText(dc, wxString::Format("%3.0fHz", m_pitchHigh), A - 30, y, A);
    drawLegendText(dc, "- Pitch", A - 35, y + 15, A);
    drawLegendText(dc, wxString::Format("%3.0fHz", m_pitchLow), A - 30, h - y - 10, A);
    if (m_trackPitchPower) {
        dc.SetTextForeground(wxColour(kPitchPowerColour));
        drawLegendText(dc, "- Power", A - 35, y + 25, A);
        drawLegendText(dc, " on Pitch", A - 40, y + 35, A);
    }
    if (m_trackHarmonicPower) {
        dc.SetTextForeground(wxColour(kHarmonicColour));
        drawLegendText(dc, "- Power", A - 35, y + 45, A);
        drawLegendText(dc, " on Harmonics", A - 65, y + 55, A);
    }
    if (m_trackPower) {
        dc.SetTextForeground(wxColour(kPowerColour));
        drawLegendText(dc, "- Power", A - 35, y + 65, A);
    }
}

void myCanvasPanel::DrawPitchScale(int, int, int, int) {
    const int W = m_bitmapWidth;
    const int H = m_bitmapHeight;
    BitmapDC dc(*m_camvasBitmap);
    dc.SetPen(seriesPen(kPitchColour, 1));
    const int low = truncHertz(m_pitchLow);
    const int high = truncHertz(m_pitchHigh);
    for (const FrequencyTick& tick : FrequencyTicks(low, high, m_sampleRate, H))
        dc.DrawLine(W - kCanvasMargin, tick.row,
                    W - kCanvasMargin - (tick.major ? kMajorTick : kMinorTick), tick.row);
}
