// myCanvasPanel's off-screen bitmap: made, fitted to the window, converted to an image and
// back, and its drawing area inside the margin. A new picture forgets the pixels that the
// play line and the range band saved from the old one. Called by the views and the marks;
// calls none of them.
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

void myCanvasPanel::InitBitmap() {
    const wxSize size = GetClientSize();
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(w, h);
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    ForgetPlayLine();
    {
        BitmapDC dc(*m_camvasBitmap);
        dc.Clear();
        dc.DrawRectangle(kCanvasMargin, kCanvasMargin, w - 2 * kCanvasMargin,
                         h - 2 * kCanvasMargin);
    }
    m_bitmapWidth = size.x;
    m_bitmapHeight = size.y;
}

bool myCanvasPanel::FitBitmap() {
    const wxSize size = GetClientSize();
    if (m_camvasBitmap && size.x == m_bitmapWidth && size.y == m_bitmapHeight)
        return false;
    m_bitmapWidth = size.x;
    m_bitmapHeight = size.y;
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    ForgetPlayLine();
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    return true;
}

bool myCanvasPanel::IsSizeChanged() const {
    const wxSize size = GetClientSize();
    if (!m_camvasBitmap)
        return true;
    return m_camvasBitmap->GetWidth() != size.x || m_camvasBitmap->GetHeight() != size.y;
}

void myCanvasPanel::RefreshView() {
    Refresh(true);
    Update();
}

wxRect myCanvasPanel::DrawingArea() const {
    return wxRect(kCanvasMargin, kCanvasMargin, m_bitmapWidth - 2 * kCanvasMargin,
                  m_bitmapHeight - 2 * kCanvasMargin);
}

wxImage myCanvasPanel::BitmapToImage() const {
    return m_camvasBitmap->ConvertToImage();
}

void myCanvasPanel::ReplaceBitmap(const wxImage& image) {
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(image, -1);
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
}

void myCanvasPanel::ForgetPlayLine() {
    delete m_lineArchImage;
    m_lineArchImage = nullptr;
    m_lineX = 0;
}

void myCanvasPanel::DiscardRangeImage() {
    delete m_archImage;
    m_archImage = nullptr;
    m_archX = 0;
    m_archWidth = 0;
    m_archClientWidth = 0;
}
