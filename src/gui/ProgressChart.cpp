/*
 * Paints two charts side by side on the left and right halves of the panel. The setters store
 * their data and only request a repaint. Draw splits the client area, and each half gets a title,
 * axis lines and date labels from the helpers here. Positions come from ChartArithmetic's
 * functions. Each draw also records the date labels it wrote in m_scoreDates and m_reviewDates, so
 * these reflect the last paint only.
 */
#include "gui/ProgressChart.h"

#include <wx/dcbuffer.h>

#include <algorithm>

#include "core/canvas/ChartArithmetic.h"

const wxColour ProgressChart::kDictationColour(30, 90, 220);
const wxColour ProgressChart::kShadowingColour(235, 120, 20);
const wxColour ProgressChart::kBarColour(50, 160, 80);

namespace {

constexpr int kMargin = 8;
constexpr int kTitleHeight = 18;
constexpr int kAxisWidth = 28; // room for "100" left of the scores
constexpr int kDotRadius = 3;
constexpr int kDateHeight = 14; // the dates under the days axis

// Room for the widest date label.
int dateWidth(wxDC& dc) {
    // A sample label with two-digit month and day, used as the widest date width when spacing the
    // ticks.
    return dc.GetTextExtent("12/30").x;
}

ChartBox boxOf(const wxRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The plot below a title line and above the dates, with a frame of axis lines.
wxRect plotArea(wxDC& dc, const wxRect& area, const wxString& title, int axisWidth) {
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(title, area.x, area.y);
    const wxRect plot(area.x + axisWidth, area.y + kTitleHeight, area.width - axisWidth,
                      area.height - kTitleHeight - kDateHeight);
    dc.SetPen(wxPen(wxColour(160, 160, 160)));
    // The axis lines sit one pixel outside the plot, so dots and bars on its edges do not cover
    // them.
    dc.DrawLine(plot.GetLeft() - 1, plot.GetTop(), plot.GetLeft() - 1, plot.GetBottom() + 1);
    dc.DrawLine(plot.GetLeft() - 1, plot.GetBottom() + 1, plot.GetRight() + 1,
                plot.GetBottom() + 1);
    return plot;
}

// Each tick's date centred under its column, kept inside the plot's width; the labels drawn.
std::vector<std::string> drawDates(wxDC& dc, const wxRect& plot,
                                   const std::vector<DayTick>& ticks) {
    dc.SetTextForeground(wxColour(100, 100, 100));
    std::vector<std::string> drawn;
    for (const DayTick& tick : ticks) {
        const wxString label = wxString::FromUTF8(tick.label);
        const int width = dc.GetTextExtent(label).x;
        // For example, a 30 px label on a tick at plot.x + 5 would start at plot.x - 10, so it is
        // clamped to plot.x. The max keeps the range valid when a label is wider than the plot.
        const int x =
            std::clamp(tick.x - width / 2, plot.x, std::max(plot.x, plot.GetRight() - width));
        dc.DrawText(label, x, plot.GetBottom() + 2);
        drawn.push_back(tick.label);
    }
    return drawn;
}

} // namespace

ProgressChart::ProgressChart(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 150), wxFULL_REPAINT_ON_RESIZE,
              "progressChart") {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &ProgressChart::OnPaint, this);
}

void ProgressChart::SetScores(const std::vector<ScorePoint>& points) {
    m_points = points;
    Refresh();
}

void ProgressChart::SetReviewsPerDay(const std::vector<int>& counts, int today) {
    m_perDay = counts;
    m_today = today;
    Refresh();
}

void ProgressChart::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void ProgressChart::Draw(wxDC& dc) {
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int half = size.x / 2;
    DrawScores(dc, wxRect(kMargin, kMargin, half - 2 * kMargin, size.y - 2 * kMargin));
    DrawReviewsPerDay(
        dc, wxRect(half + kMargin, kMargin, size.x - half - 2 * kMargin, size.y - 2 * kMargin));
}

void ProgressChart::DrawScores(wxDC& dc, const wxRect& area) {
    const wxRect plot =
        plotArea(dc, area, wxS("得点の推移（書き取り・シャドーイング）"), kAxisWidth);
    dc.SetTextForeground(wxColour(100, 100, 100));
    dc.DrawText("100", area.x, plot.y);
    dc.DrawText("0", area.x, plot.GetBottom() - 12);
    // The list is cleared before the early return, so a chart with no points reports no dates.
    m_scoreDates.clear();
    if (plot.width < 2 || plot.height < 2 || m_points.empty())
        return;
    // The box is shrunk by the dot radius, so dots at 0 %, at 100 % and on the first and last days
    // stay inside the plot.
    const ChartBox box = boxOf(wxRect(plot).Deflate(kDotRadius));
    // This takes the span from the first and last points, which depends on the points being in
    // date order.
    const int firstDay = m_points.front().day;
    const int lastDay = m_points.back().day;
    m_scoreDates = drawDates(dc, plot, DayTicks(firstDay, lastDay, box, dateWidth(dc)));
    // Each kind is drawn as its own polyline that joins only consecutive points of that kind;
    // shadowing is drawn over dictation.
    for (const ReviewKind kind : {kReviewDictation, kReviewShadowing}) {
        const wxColour& colour = kind == kReviewDictation ? kDictationColour : kShadowingColour;
        dc.SetPen(wxPen(colour, 2));
        dc.SetBrush(wxBrush(colour));
        wxPoint previous;
        bool any = false;
        for (const ScorePoint& point : m_points) {
            if (point.kind != kind)
                continue;
            const wxPoint at(DayColumn(point.day, firstDay, lastDay, box),
                             PercentRow(point.percent, box));
            if (any)
                dc.DrawLine(previous, at);
            dc.DrawCircle(at, kDotRadius);
            previous = at;
            any = true;
        }
    }
}

void ProgressChart::DrawReviewsPerDay(wxDC& dc, const wxRect& area) {
    const int most = m_perDay.empty() ? 0 : *std::max_element(m_perDay.begin(), m_perDay.end());
    const wxRect plot =
        plotArea(dc, area, wxString::Format(wxS("30日間の復習（1日最多 %d 回）"), most), 2);
    m_reviewDates.clear();
    if (plot.width < 2 || plot.height < 2 || m_perDay.empty())
        return;
    // The dates of the bars' middles.
    const ChartBox box = boxOf(plot);
    const int days = int(m_perDay.size());
    // For example, 30 counts with today as day 1000 start at day 971.
    const int firstDay = m_today - days + 1;
    const int barWidth = box.w / days;
    // The ticks span the bar middles. With 300 px and 30 days, the bars are 10 px wide, and the
    // middles run from x + 5 over 290 px.
    const ChartBox middles{box.x + barWidth / 2, box.y, std::max(1, box.w - barWidth), box.h};
    m_reviewDates = drawDates(dc, plot, DayTicks(firstDay, m_today, middles, dateWidth(dc)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBarColour));
    // Days with no reviews get no rectangle at all.
    for (const ChartBar& bar : CountBars(m_perDay, boxOf(plot)))
        if (bar.h > 0)
            dc.DrawRectangle(bar.x, bar.y, bar.w, bar.h);
}
