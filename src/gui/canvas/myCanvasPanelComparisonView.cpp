// The comparison view of the lower canvas: the model's and the learner's pitch in semitones
// around each one's own median (top half) and their power in dB under each one's loudest voice
// frame (bottom half), on the model's time axis, each pair in two colours with a legend.
// Gaps (NaN) stay empty.
#include "core/canvas/CurveArithmetic.h"
#include "core/shadowing/ShadowComparison.h"
#include "gui/canvas/CanvasBitmapDC.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

const wxColour kModelColour(0, 90, 200);
const wxColour kLearnerColour(230, 90, 0);
const wxColour kAxisColour(200, 200, 200);
const double kPitchMarginSemitones = 1.0;
const double kPowerMarginDb = 2.0;

// One line of text above each half's curves: its title on the left, the legend on the right.
const int kLabelRows = 16;

void drawLegend(wxDC& dc, const wxRect& area) {
    const wxString modelLabel = wxS("― お手本");
    const wxString learnerLabel = wxS("― 自分");
    const int learnerX = area.GetRight() - 4 - dc.GetTextExtent(learnerLabel).x;
    const int modelX = learnerX - 12 - dc.GetTextExtent(modelLabel).x;
    dc.SetTextForeground(kModelColour);
    dc.DrawText(modelLabel, modelX, area.y + 2);
    dc.SetTextForeground(kLearnerColour);
    dc.DrawText(learnerLabel, learnerX, area.y + 2);
}

// One half of the view: a frame, the zero line, both curves under a title line.
void drawPair(wxDC& dc, const wxRect& area, const std::vector<double>& model,
              const std::vector<double>& learner, double margin, const wxString& title,
              bool legend) {
    const ValueExtent range = SharedExtent(model, learner, margin);
    const wxRect plot(area.x + 1, area.y + kLabelRows, area.width - 2,
                      area.height - kLabelRows - 2);
    dc.SetPen(wxPen(kAxisColour, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(area);
    const int zero = ScaleRow(0.0, range.min, range.max, plot.y, plot.height);
    if (zero > plot.y && zero < plot.GetBottom())
        dc.DrawLine(plot.x, zero, plot.GetRight(), zero);
    for (const auto& [curve, colour] :
         {std::make_pair(&model, kModelColour), std::make_pair(&learner, kLearnerColour)}) {
        dc.SetPen(wxPen(colour, 2));
        DrawSegments(dc, CurveSegments(*curve, range.min, range.max, plot.x, plot.y, plot.width,
                                       plot.height));
    }
    dc.SetFont(CanvasLabelFont());
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(title, area.x + 4, area.y + 2);
    if (legend)
        drawLegend(dc, area);
}

} // namespace

wxColour myCanvasPanel::ModelCurveColour() {
    return kModelColour;
}
wxColour myCanvasPanel::LearnerCurveColour() {
    return kLearnerColour;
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

void myCanvasPanel::DrawComparison(int x, int y, int w, int h) {
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    if (!m_comparison || w < 8 || h < 4 * kLabelRows)
        return;
    const int half = h / 2;
    drawPair(dc, wxRect(x, y, w, half), m_comparison->modelSemitones,
             m_comparison->learnerSemitones, kPitchMarginSemitones, wxS("抑揚 (半音)"), true);
    drawPair(dc, wxRect(x, y + half, w, h - half), m_comparison->modelPowerDb,
             m_comparison->learnerPowerDb, kPowerMarginDb, wxS("強さ (dB)"), false);
}
