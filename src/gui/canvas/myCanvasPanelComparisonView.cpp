// The comparison view of the lower canvas: the model's and the learner's pitch in semitones
// around each one's own median (top half) and their power in dB under each one's loudest voice
// frame (bottom half), on the model's time axis in seconds, each pair in two colours with a
// legend. Every text is at the window's normal size; each half has its value scale on the
// left, the time axis runs under the lower half. Gaps (NaN) stay empty. The model's word
// boundaries are dashed lines through both halves, each word at the foot of both plots.
#include "core/canvas/CurveArithmetic.h"
#include "core/shadowing/ShadowComparison.h"
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

const wxColour kModelColour(0, 90, 200);
const wxColour kLearnerColour(230, 90, 0);
const wxColour kAxisColour(200, 200, 200);
const wxColour kWordLineColour(120, 120, 120);
const wxColour kGridColour(235, 235, 235);
const double kPitchMarginSemitones = 1.0;
const double kPowerMarginDb = 2.0;
const int kTickLength = 4;

// The pixels of one half: its frame, the title line above the plot, the scale's column left of
// it; the lower half also keeps a line of time labels under it.
struct PairLayout {
    wxRect area;
    wxRect plot;
};

PairLayout layOut(const wxRect& area, int textHeight, int scaleWidth, bool timeAxis) {
    const int top = textHeight + 4;
    const int bottom = timeAxis ? textHeight + kTickLength + 4 : 4;
    return {area, wxRect(area.x + scaleWidth, area.y + top, area.width - scaleWidth - 4,
                         area.height - top - bottom)};
}

void drawLegend(wxDC& dc, const wxRect& area) {
    const int lineLength = dc.GetCharHeight() * 2;
    const int y = area.y + 2 + dc.GetCharHeight() / 2;
    int right = area.GetRight() - 4;
    for (const auto& [label, colour] : {std::make_pair(wxS("自分"), kLearnerColour),
                                        std::make_pair(wxS("お手本"), kModelColour)}) {
        const int textX = right - dc.GetTextExtent(label).x;
        dc.SetPen(wxPen(colour, 2));
        dc.DrawLine(textX - 4 - lineLength, y, textX - 4, y);
        dc.SetTextForeground(colour);
        dc.DrawText(label, textX, area.y + 2);
        right = textX - lineLength - 16;
    }
}

// The value scale: a tick, a faint grid line and a label for each value.
void drawValueScale(wxDC& dc, const wxRect& plot, const ValueExtent& range) {
    const int most = std::max(2, plot.height / (dc.GetCharHeight() * 2));
    dc.SetTextForeground(*wxBLACK);
    for (double v : AxisTicks(range.min, range.max, most)) {
        const int row = ScaleRow(v, range.min, range.max, plot.y, plot.height);
        dc.SetPen(wxPen(kGridColour, 1));
        dc.DrawLine(plot.x, row, plot.GetRight(), row);
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.DrawLine(plot.x - kTickLength, row, plot.x, row);
        const wxString label = wxString::Format("%g", v);
        const wxSize size = dc.GetTextExtent(label);
        dc.DrawText(label, plot.x - kTickLength - 2 - size.x, row - size.y / 2);
    }
}

void drawTimeAxis(wxDC& dc, const wxRect& plot, double frameSeconds, int frames) {
    if (frameSeconds <= 0.0 || frames < 2)
        return;
    const double seconds = (frames - 1) * frameSeconds;
    const int most = std::max(2, plot.width / (dc.GetTextExtent("0.00 s").x * 2));
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetTextForeground(*wxBLACK);
    const int y = plot.GetBottom() + 1;
    // The unit at the right end; a tick's label that would run into it or off the plot is left out.
    const wxString unit = wxS("秒");
    const int unitX = plot.GetRight() - dc.GetTextExtent(unit).x;
    dc.DrawText(unit, unitX, y + kTickLength);
    for (double t : AxisTicks(0.0, seconds, most)) {
        const int column = TimeColumn(t, frameSeconds, frames, plot.x, plot.width);
        dc.DrawLine(column, y, column, y + kTickLength);
        const wxString label = wxString::Format("%g", t);
        const int width = dc.GetTextExtent(label).x;
        const int left = std::max(plot.x, column - width / 2);
        if (left + width + 4 < unitX)
            dc.DrawText(label, left, y + kTickLength);
    }
}

// One half of the view: a frame, the scale, both curves under a title line.
void drawPair(wxDC& dc, const PairLayout& layout, const std::vector<double>& model,
              const std::vector<double>& learner, double margin, const wxString& title) {
    const ValueExtent range = SharedExtent(model, learner, margin);
    const wxRect& plot = layout.plot;
    dc.SetPen(wxPen(kAxisColour, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(layout.area);
    drawValueScale(dc, plot, range);
    dc.SetPen(wxPen(kAxisColour, 1));
    dc.DrawRectangle(plot);
    for (const auto& [curve, colour] :
         {std::make_pair(&model, kModelColour), std::make_pair(&learner, kLearnerColour)}) {
        dc.SetPen(wxPen(colour, 2));
        DrawSegments(dc, CurveSegments(*curve, range.min, range.max, plot.x, plot.y, plot.width,
                                       plot.height));
    }
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(title, layout.area.x + 4, layout.area.y + 2);
}

} // namespace

wxColour myCanvasPanel::ModelCurveColour() {
    return kModelColour;
}
wxColour myCanvasPanel::LearnerCurveColour() {
    return kLearnerColour;
}
wxColour myCanvasPanel::ComparisonWordColour() {
    return kWordLineColour;
}

void myCanvasPanel::SetComparisonData(const ShadowCurves* curves) {
    m_comparison = curves;
    if (!curves) {
        if (m_viewKind == kViewComparison)
            m_viewKind = m_mapData ? kViewSpectrogram : kViewWave;
        return;
    }
    m_viewKind = kViewComparison;
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawComparison(area.x, area.y, area.width, area.height);
    RefreshView();
}

void myCanvasPanel::SetComparisonWords(const std::vector<double>& indices,
                                       const std::vector<wxString>& texts) {
    m_comparisonWordIndices = indices;
    m_comparisonWordTexts = texts;
    m_comparisonWordTexts.resize(indices.size());
    if (m_viewKind != kViewComparison || !m_comparison)
        return;
    FitBitmap();
    const wxRect area = DrawingArea();
    DrawComparison(area.x, area.y, area.width, area.height);
    RefreshView();
}

// A dashed line at each word's start across the plot, its word at the plot's foot (the curves'
// columns as CurveSegments places them).
void myCanvasPanel::DrawComparisonWords(wxDC& dc, const wxRect& plot) {
    const size_t count = m_comparison->modelSemitones.size();
    if (count < 2)
        return;
    dc.SetPen(wxPen(kWordLineColour, 1, wxPENSTYLE_SHORT_DASH));
    dc.SetTextForeground(kWordLineColour);
    const int textY = plot.GetBottom() - dc.GetCharHeight() - 1;
    for (size_t i = 0; i < m_comparisonWordIndices.size(); ++i) {
        const int column =
            plot.x + int(m_comparisonWordIndices[i] * (plot.width - 1) / double(count - 1));
        dc.DrawLine(column, plot.y + 1, column, plot.GetBottom());
        if (!m_comparisonWordTexts[i].empty())
            dc.DrawText(m_comparisonWordTexts[i], column + 2, textY);
    }
}

void myCanvasPanel::DrawComparison(int x, int y, int w, int h) {
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    dc.SetFont(GetFont()); // the window's normal text size
    const int textHeight = dc.GetCharHeight();
    if (!m_comparison || w < 8 * textHeight || h < 8 * textHeight)
        return;
    const int scaleWidth = dc.GetTextExtent("-88.8").x + kTickLength + 6;
    const int half = h / 2;
    const ShadowCurves& c = *m_comparison;
    const PairLayout pitch = layOut(wxRect(x, y, w, half), textHeight, scaleWidth, false);
    const PairLayout power = layOut(wxRect(x, y + half, w, h - half), textHeight, scaleWidth, true);
    drawPair(dc, pitch, c.modelSemitones, c.learnerSemitones, kPitchMarginSemitones,
             wxS("抑揚 (半音)"));
    drawLegend(dc, pitch.area);
    drawPair(dc, power, c.modelPowerDb, c.learnerPowerDb, kPowerMarginDb, wxS("強さ (dB)"));
    drawTimeAxis(dc, power.plot, c.frameSeconds, int(c.modelPowerDb.size()));
    DrawComparisonWords(dc, pitch.plot);
    DrawComparisonWords(dc, power.plot);
}
