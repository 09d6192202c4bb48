// The range highlight of the waveform view: a band that turns the white field grey 192 over
// the play range's columns, drawn on saved pixels so that it can be removed exactly.
#include <algorithm>

#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {
const unsigned char kBandGrey = 192;
}

void myCanvasPanel::MarkRange(int x, int width) {
    if (!m_camvasBitmap || x < 0 || x + width > m_camvasBitmap->GetWidth())
        return;
    wxImage image = BitmapToImage();
    RestoreBand(image);
    if (width > 0) {
        const int height = image.GetHeight();
        m_archImage = new wxImage(width, height, true);
        wxASSERT_MSG(m_archImage->IsOk(), "m_archImage in myCanvasPanel");
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned char v = image.GetRed(x + column, row);
                SetGrey(*m_archImage, column, row, v);
                SetGrey(image, x + column, row, std::min(v, kBandGrey));
            }
        }
        m_archClientWidth = GetClientSize().x;
        m_archX = x;
        m_archWidth = width;
    }
    ReplaceBitmap(image);
}

void myCanvasPanel::EraseRange() {
    if (!m_camvasBitmap || !m_archImage)
        return;
    wxImage image = BitmapToImage();
    RestoreBand(image);
    ReplaceBitmap(image);
}

// Puts the saved pixels back (as far as they fit the image) and forgets the band.
void myCanvasPanel::RestoreBand(wxImage& image) {
    if (!m_archImage)
        return;
    const int height = std::min(m_archImage->GetHeight(), image.GetHeight());
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < m_archWidth; ++column)
            SetGrey(image, m_archX + column, row, m_archImage->GetRed(column, row));
    DiscardRangeImage();
}

void myCanvasPanel::ShowPlayRange(int start, int length) {
    m_playStart = start;
    m_playLength = length;
    if (!m_camvasBitmap || length <= 0)
        return;
    const int width = m_camvasBitmap->GetWidth();
    const int left = PlayLineColumn(start, width, m_waveCount);
    const int right = PlayLineColumn(start + length - 1, width, m_waveCount);
    EraseRange();
    MarkRange(left, right - left + 1);
    RefreshView();
}
