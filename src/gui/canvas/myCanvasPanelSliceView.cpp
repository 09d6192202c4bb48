// The slice view of the lower canvas: the level curve over the bins of one analysis frame.
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

// Only the pointer to the slice is kept, not the values. The view kind becomes slice after the
// drawing, and that kind selects the slice menu in MakeAnalysisPopup.
void myCanvasPanel::SetSliceData(const double* slice, int count, int lowBin, int highBin,
                                 double levelMin, double levelMax) {
    m_sliceData = slice;
    m_sliceCount = count;
    m_rangeLow = lowBin;
    m_rangeHigh = highBin;
    m_levelMin = levelMin;
    m_levelMax = levelMax;
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawSlice(area.x, area.y, area.width, area.height);
    m_viewKind = kViewSlice;
}

void myCanvasPanel::DrawSlice(int x, int y, int w, int h) {
    {
        // The inner scope ends the BitmapDC before Refresh asks for a repaint. Without data, only
        // the rectangle is drawn and the method returns before Refresh.
        BitmapDC dc(*m_camvasBitmap);
        dc.DrawRectangle(x, y, w, h);
        if (!m_sliceData)
            return;
        m_trackPitch = nullptr;
        DrawSegments(dc, SliceSegments(m_sliceData, m_sliceCount, m_rangeLow, m_rangeHigh,
                                       m_levelMin, m_levelMax, x, y, w, h));
    }
    Refresh(true);
}
