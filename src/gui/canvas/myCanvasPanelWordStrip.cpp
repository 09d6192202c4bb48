// The word strip of the waveform view: a box per script word at its span along the bottom,
// its text (what the main window allows it to say; shortened with an ellipsis to fit), dashed when
// the span is estimated, red when the word was missed in the check, lit while the play line is
// inside it. A click on a box asks the main window to play that word.
#include <wx/control.h>
#include <wx/dcclient.h>

#include "core/words/WordStrip.h"
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {
const wxColour kLitFill(255, 236, 160);
const wxColour kMissedColour(200, 0, 0);
} // namespace

void myCanvasPanel::SetWordStrip(const std::vector<WordSpan>& spans,
                                 const std::vector<wxString>& texts,
                                 const std::vector<bool>& missed) {
    const bool hadStrip = !m_wordSpans.empty();
    m_wordSpans = spans;
    m_wordTexts = texts;
    m_wordMissed = missed;
    m_wordTexts.resize(spans.size());
    m_wordMissed.resize(spans.size(), false);
    if (m_lineWord >= static_cast<int>(spans.size()))
        m_lineWord = -1;
    if (hadStrip != !spans.empty())
        RepaintWave(); // the waveform gives up or takes back the strip's rows
    Refresh();
}

void myCanvasPanel::ClearWordStrip() {
    SetWordStrip({}, {}, {});
    m_lineWord = -1;
}

void myCanvasPanel::SetLineWord(int word) {
    if (word == m_lineWord)
        return;
    m_lineWord = word;
    Refresh();
}

wxRect myCanvasPanel::WordStripArea() const {
    const wxRect area = DrawingArea();
    return wxRect(area.x, area.GetBottom() - kWordStripHeight + 1, area.width, kWordStripHeight);
}

int myCanvasPanel::WordAtPoint(const wxPoint& point) const {
    if (m_wordSpans.empty() || !m_camvasBitmap || !WordStripArea().Contains(point))
        return -1;
    return WordAtColumn(WordBoxes(m_wordSpans, m_camvasBitmap->GetWidth(), m_waveCount), point.x);
}

void myCanvasPanel::DrawWordStrip(wxDC& dc) const {
    if (m_wordSpans.empty() || !m_camvasBitmap)
        return;
    const wxRect strip = WordStripArea();
    const std::vector<WordBox> boxes =
        WordBoxes(m_wordSpans, m_camvasBitmap->GetWidth(), m_waveCount);
    dc.SetFont(CanvasLabelFont());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const wxRect box(boxes[i].left, strip.y, boxes[i].right - boxes[i].left + 1, strip.height);
        const wxColour ink = m_wordMissed[i] ? kMissedColour : *wxBLACK;
        dc.SetPen(
            wxPen(ink, 1, m_wordSpans[i].estimated ? wxPENSTYLE_SHORT_DASH : wxPENSTYLE_SOLID));
        dc.SetBrush(static_cast<int>(i) == m_lineWord ? wxBrush(kLitFill) : *wxWHITE_BRUSH);
        dc.DrawRectangle(box);
        // A word wider than its box is shortened with an ellipsis, or left out when not even
        // that fits: a cut word would run into its neighbour's.
        const int room = box.width - 4;
        const wxString text = wxControl::Ellipsize(m_wordTexts[i], dc, wxELLIPSIZE_END, room);
        if (text.empty() || dc.GetTextExtent(text).x > room)
            continue;
        dc.SetTextForeground(ink);
        dc.SetClippingRegion(box.Deflate(2, 0));
        dc.DrawText(text, box.x + 2, box.y + 2);
        dc.DestroyClippingRegion();
    }
}

// Draws the waveform anew (above the strip when there is one), keeping the band.
void myCanvasPanel::RepaintWave() {
    if (!m_camvasBitmap || m_noWave != 0)
        return;
    FitBitmap();
    const bool banded = m_archImage != nullptr;
    const int bandX = m_archX;
    const int bandWidth = m_archWidth;
    DiscardRangeImage(); // its pixels belong to the picture about to be drawn over
    const wxRect area = DrawingArea();
    DrawWave(area.x, area.y, area.width, area.height);
    if (banded)
        MarkRange(bandX, bandWidth);
}

// A left press on a box plays its word (with Shift from the word chosen before).
bool myCanvasPanel::ClickWord(const wxMouseEvent& event) {
    const int word = WordAtPoint(event.GetPosition());
    if (word < 0)
        return false;
    if (m_memoListener)
        m_memoListener->ProcPlayWord(word, event.ShiftDown());
    return true;
}
