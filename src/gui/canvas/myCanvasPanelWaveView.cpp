// The waveform view of the upper canvas: setting the samples, drawing them, and the redraw
// after a window resize that keeps the range highlight over the same part of the waveform.
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

#include <algorithm>

void myCanvasPanel::SetWaveData(const double* samples, int count, double top, double bottom) {
    m_waveData = samples;
    m_waveCount = count;
    m_waveMax = top;
    m_waveMin = bottom;
    m_playStart = 0;
    m_playLength = count;
    // Words belong to the recording before; the new one's come after its analysis.
    m_wordSpans.clear();
    m_wordTexts.clear();
    m_wordMissed.clear();
    m_lineWord = -1;
    // The band showed a range of the previous picture; the range is now the whole waveform.
    DiscardRangeImage();
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawWave(area.x, area.y, area.width, area.height);
    m_noWave = 0;
    m_viewKind = kViewWave;
}

void myCanvasPanel::DrawWave(int x, int y, int w, int h) {
    ForgetPlayLine(); // the column it saved is about to be drawn over
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    dc.DrawRectangle(x, y, w, h);
    if (!m_waveData)
        return;
    m_trackPitch = nullptr;
    // With a word strip the waveform keeps above it.
    const int waveHeight = m_wordSpans.empty() ? h : std::max(1, h - kWordStripHeight);
    DrawSegments(dc,
                 WaveSegments(m_waveData, m_waveCount, m_waveMax, m_waveMin, x, y, w, waveHeight));
}

void myCanvasPanel::RedrawWave() {
    if (!FitBitmap())
        return;
    const wxRect area = DrawingArea();
    DrawWave(area.x, area.y, area.width, area.height);
    if (!m_archImage && m_archX == 0 && m_archClientWidth == 0)
        return;
    const BandPlace band = RescaleBand(m_archX, m_archWidth, m_archClientWidth, GetClientSize().x);
    DiscardRangeImage();
    MarkRange(band.x, band.width);
    Refresh(true);
    Update();
}
