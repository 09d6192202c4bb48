/*
 * Keeps an off-screen bitmap that drawing code fills and OnPaint copies to the window, so a paint
 * only blits. InitBitmap always makes a new bitmap with a drawn rectangle. FitBitmap replaces the
 * bitmap only when the client size differs from the stored width and height, and leaves the new
 * one blank white. IsSizeChanged tests the bitmap's own size instead of the stored one. The panel
 * deletes the bitmap and both arch images when it is destroyed.
 */
#include "canvas/myCanvasPanel.h"

#include <wx/dcbuffer.h>

wxBEGIN_EVENT_TABLE(myCanvasPanel, wxPanel) EVT_PAINT(myCanvasPanel::OnPaint) wxEND_EVENT_TABLE()

    myCanvasPanel::myCanvasPanel(wxWindow* parent, IProcMemoListener* listener)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), m_owner(parent),
      m_memoListener(listener) {
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

myCanvasPanel::~myCanvasPanel() {
    delete m_camvasBitmap;
    delete m_archImage;
    delete m_lineArchImage;
}

void myCanvasPanel::InitBitmap() {
    const wxSize size = GetClientSize();
    // A zero client dimension, as in a hidden panel, is clamped to 1 for the bitmap, so a 0 x 300
    // area gives a 1 x 300 bitmap.
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(w, h);
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    {
        wxMemoryDC dc;
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.SelectObject(*m_camvasBitmap);
        dc.Clear();
        dc.DrawRectangle(2, 2, w - 4, h - 4);
        dc.SelectObject(wxNullBitmap);
    }
    // The unclamped size is stored, so a later FitBitmap on that same 0 x 300 area finds no change
    // and keeps the bitmap.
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
    wxMemoryDC dc;
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.SelectObject(*m_camvasBitmap);
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return true;
}

bool myCanvasPanel::IsSizeChanged() const {
    const wxSize size = GetClientSize();
    if (!m_camvasBitmap)
        return true;
    return m_camvasBitmap->GetWidth() != size.x || m_camvasBitmap->GetHeight() != size.y;
}

void myCanvasPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // A paint before any InitBitmap gets a bitmap whose content is never drawn. The stored size
    // stays 0, so a later FitBitmap on a nonempty area replaces it.
    if (!m_camvasBitmap) {
        const wxSize size = GetClientSize();
        m_camvasBitmap = new wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
    }
    wxMemoryDC mem;
    mem.SelectObject(*m_camvasBitmap);
    dc.Blit(0, 0, m_camvasBitmap->GetWidth(), m_camvasBitmap->GetHeight(), &mem, 0, 0, wxCOPY,
            true);
    mem.SelectObject(wxNullBitmap);
}
