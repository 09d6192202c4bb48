// The practice list's progress chart: on the left the selected phrase's dictation and
// shadowing scores over the dates (0-100 %), on the right the reviews of every day of the
// last 30 days, each under a days axis labelled with dates ("M/D"). Drawn with wx's own
// drawing; the arithmetic is core/canvas/ChartArithmetic.h.
#pragma once

#include <wx/wx.h>

#include <string>
#include <vector>

#include "core/review/ReviewProgress.h"

class ProgressChart : public wxPanel {
public:
    static const wxColour kDictationColour;
    static const wxColour kShadowingColour;
    static const wxColour kBarColour;

    explicit ProgressChart(wxWindow* parent);

    // The selected phrase's scores (in date order); empty for none.
    void SetScores(const std::vector<ScorePoint>& points);
    // The reviews per day, oldest first, the last element today (a day number).
    void SetReviewsPerDay(const std::vector<int>& counts, int today);

    // The dates drawn under the two axes by the last Draw, left to right ("M/D").
    std::vector<std::string> m_scoreDates;
    std::vector<std::string> m_reviewDates;

    // Draws the whole chart on dc over the panel's client size.
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void DrawScores(wxDC& dc, const wxRect& area);
    void DrawReviewsPerDay(wxDC& dc, const wxRect& area);

    std::vector<ScorePoint> m_points;
    std::vector<int> m_perDay;
    int m_today = 0;
};
