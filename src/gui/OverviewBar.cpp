/*
 * Draws a strip showing the peaks of a whole recording overview, with a band marking the current
 * sentence. Show attaches the overview, shows or hides the bar and relayouts the parent.
 * MarkSentence moves the band. A left click turns the x position into seconds through SecondsAt
 * and passes them to the callback. The overview is only pointed to, so it must stay alive while it
 * is shown.
 */
#include "gui/OverviewBar.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cstdlib>

#include "core/sentences/RecordingOverview.h"

OverviewBar::OverviewBar(wxWindow* parent, std::function<void(double seconds)> onClick)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeight)),
      m_onClick(std::move(onClick)) {
    SetMinSize(wxSize(-1, kHeight));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &OverviewBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &OverviewBar::OnClick, this);
    // The bar starts hidden until Show is given an overview.
    wxPanel::Show(false);
}

void OverviewBar::Show(const RecordingOverview* overview) {
    m_overview = overview;
    wxPanel::Show(overview != nullptr);
    // The parent is laid out again so that its other children take up or give back the bar's
    // height.
    GetParent()->Layout();
    Refresh();
}

void OverviewBar::MarkSentence(double start, double end) {
    m_markStart = start;
    m_markEnd = end;
    Refresh();
}

double OverviewBar::SecondsAt(int x) const {
    const int width = std::max(1, GetClientSize().GetWidth());
    // For example, with a 400 px width and a 60 s recording, x = 100 gives 15 s. x is clamped, so
    // clicks beyond the edges give 0 or the full length.
    return m_overview ? m_overview->Seconds() * std::clamp(x, 0, width) / width : 0.0;
}

void OverviewBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!m_overview || m_overview->minima.empty())
        return;
    const wxSize size = GetClientSize();
    // This keeps a zero-length overview from causing a division by zero.
    const double seconds = std::max(1e-9, m_overview->Seconds());
    const int x0 = static_cast<int>(size.GetWidth() * m_markStart / seconds);
    const int x1 = static_cast<int>(size.GetWidth() * m_markEnd / seconds);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 220, 150)));
    // The band is at least 2 px wide, so a very short sentence stays visible.
    dc.DrawRectangle(x0, 0, std::max(2, x1 - x0), size.GetHeight());
    dc.SetPen(wxPen(wxColour(60, 60, 140)));
    const size_t blocks = m_overview->minima.size();
    const int middle = size.GetHeight() / 2;
    for (int x = 0; x < size.GetWidth(); ++x) {
        // Each column takes its share of blocks. With 1000 blocks over 400 px, column 0 covers
        // blocks 0 and 1 (first 0, last 2). With fewer blocks than columns, last is first + 1, so
        // each column shows one block.
        const size_t first = blocks * x / size.GetWidth();
        const size_t last = std::max(first + 1, blocks * (x + 1) / size.GetWidth());
        int peak = 0;
        for (size_t b = first; b < last && b < blocks; ++b)
            peak = std::max(
                {peak, std::abs(int(m_overview->minima[b])), std::abs(int(m_overview->maxima[b]))});
        // The peak is scaled against 32768, so a full-scale 16-bit peak reaches the top and bottom
        // edges; silence still draws a 1 px line.
        const int half = peak * middle / 32768;
        dc.DrawLine(x, middle - half, x, middle + half + 1);
    }
}

void OverviewBar::OnClick(wxMouseEvent& event) {
    if (m_overview && m_onClick)
        m_onClick(SecondsAt(event.GetX()));
}
