// The spectrogram view of the lower canvas: the black field with its frequency axes and the level
// map drawn in grey levels (white high, black low) with its two frequency labels.
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

// Formats, for example, 4000 as "4000Hz". The cast to long matches the %ld format.
wxString hertzLabel(int hertz) {
    return wxString::Format("%ldHz", static_cast<long>(hertz));
}

} // namespace

// Stores the scale and draws the empty field with its axes. No level map is drawn here.
void myCanvasPanel::SetSpectrogramScale(int sampleRate, int lowHz, int highHz) {
    m_sampleRate = sampleRate;
    m_rangeLow = lowHz;
    m_rangeHigh = highHz;
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawAxes(area.x, area.y, area.width, area.height);
}

// W and H are the whole bitmap, while x, y, w and h are the drawing area. The axes run along the
// left and bottom margins. With lowHz not below highHz only the black field is drawn, without axes
// or ticks.
void myCanvasPanel::DrawAxes(int x, int y, int w, int h) {
    const int W = m_bitmapWidth;
    const int H = m_bitmapHeight;
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(x, y, w, h);
    dc.SetPen(wxPen(wxColour("white"), 1, wxPENSTYLE_SOLID));
    if (m_rangeLow >= m_rangeHigh)
        return;
    const int m = kCanvasMargin;
    dc.DrawLine(m, H - m, m, m);
    dc.DrawLine(W - m, H - m, m, H - m);
    for (const FrequencyTick& tick : FrequencyTicks(m_rangeLow, m_rangeHigh, m_sampleRate, H))
        dc.DrawLine(m, tick.row, m + (tick.major ? kMajorTick : kMinorTick), tick.row);
}

// Replaces every map parameter at once, draws the map, and only then sets the view kind to
// spectrogram.
void myCanvasPanel::SetSpectrogramData(const double* map, int frames, int bins, int sampleRate,
                                       int interval, int lowHz, int highHz, double levelMin,
                                       double levelMax) {
    m_mapData = map;
    m_mapFrames = frames;
    m_mapBins = bins;
    m_sampleRate = sampleRate;
    m_mapInterval = interval;
    m_rangeLow = lowHz;
    m_rangeHigh = highHz;
    m_levelMin = levelMin;
    m_levelMax = levelMax;
    m_comparison = nullptr; // compared with the recording analysed before
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawSpectrogram(area.x, area.y, area.width, area.height);
    m_viewKind = kViewSpectrogram;
}

// Nothing is drawn when there is no map or ClipFrequencySpan finds no drawable span. The greys
// come row-major, r * columns + c, and row r lands at y + h - r. With h = 100, row 0 goes to y +
// 100 and row 99 to y + 1, so the first row is at the bottom.
void myCanvasPanel::DrawSpectrogram(int x, int y, int w, int h) {
    const FrequencySpan span = ClipFrequencySpan(m_rangeLow, m_rangeHigh, m_sampleRate);
    if (!m_mapData || !span.drawable)
        return;
    const MapColumns layout = LayOutMapColumns(m_mapFrames, m_mapInterval, m_mapBins, w);
    const std::vector<unsigned char> greys =
        RenderMapGreys(m_mapData, m_mapFrames, m_mapBins, m_sampleRate, span, layout.columns, h,
                       m_levelMin, m_levelMax);
    // With no greys the bitmap is left as it is, but the two labels are still drawn.
    if (!greys.empty()) {
        wxImage image = BitmapToImage();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < layout.columns; ++c)
                SetGrey(image, x + layout.margin + c, y + h - r,
                        greys[static_cast<size_t>(r) * layout.columns + c]);
        ReplaceBitmap(image);
    }
    // The DC is opened after ReplaceBitmap, so the labels land on the picture that now holds the
    // map.
    BitmapDC dc(*m_camvasBitmap);
    dc.SetTextForeground(wxColour("WHITE"));
    dc.SetFont(CanvasLabelFont());
    dc.DrawText(hertzLabel(span.top), x + 5, y);
    dc.DrawText(hertzLabel(span.low), x + 5, h - y - 10);
}
