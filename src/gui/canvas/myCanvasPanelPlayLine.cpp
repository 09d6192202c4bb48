// The play-position line of the waveform view: a black column moved across the picture while
// the sound plays, drawn on the saved column so that each move restores the previous one.
//
// The line always belongs to the picture as it is. Before a refit after a resize the picture
// keeps its old width, so the column is computed from the bitmap's width, not the window's;
// when the waveform is drawn anew the saved column is forgotten, never restored into it.
#include <algorithm>

#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

void myCanvasPanel::SetPlayCursor(int sample) {
    if (!m_camvasBitmap)
        return;
    DrawPlayLine(PlayLineColumn(sample, m_camvasBitmap->GetWidth(), m_waveCount));
    Refresh(true);
}

void myCanvasPanel::DrawPlayLine(int x) {
    // Column 0 is the outer margin and means "no line" in m_lineX.
    if (!m_camvasBitmap || x < 1 || m_camvasBitmap->GetWidth() < x + 1)
        return;
    wxImage image = BitmapToImage();
    const int height = image.GetHeight();
    RestoreLineColumn(image);
    if (m_lineArchImage && m_lineArchImage->GetHeight() != height) {
        delete m_lineArchImage;
        m_lineArchImage = nullptr;
    }
    if (!m_lineArchImage) {
        m_lineArchImage = new wxImage(1, height, true);
        wxASSERT_MSG(m_lineArchImage->IsOk(), "m_lineArchImage in myCanvasPanel");
    }
    for (int row = 0; row < height; ++row) {
        SetGrey(*m_lineArchImage, 0, row, image.GetRed(x, row));
        SetGrey(image, x, row, 0);
    }
    m_lineX = x;
    ReplaceBitmap(image);
}

void myCanvasPanel::ErasePlayCursor() {
    if (m_camvasBitmap && m_lineArchImage && m_lineX != 0) {
        wxImage image = BitmapToImage();
        RestoreLineColumn(image);
        ReplaceBitmap(image);
    }
    ForgetPlayLine();
}

// Puts the saved column back (as far as it fits the image); the saved image is kept.
void myCanvasPanel::RestoreLineColumn(wxImage& image) const {
    if (!m_lineArchImage || m_lineX == 0)
        return;
    const int rows = std::min(m_lineArchImage->GetHeight(), image.GetHeight());
    for (int row = 0; row < rows; ++row)
        SetGrey(image, m_lineX, row, m_lineArchImage->GetRed(0, row));
}
