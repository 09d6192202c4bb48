// OverviewBar: a thin strip above the waveform with the whole of a long recording (the
// peaks of its overview) and a band where the current sentence lies. A click asks the
// window, through its callback, to go to the sentence at that time. Hidden for a recording
// that is not cut into sentences.
#pragma once

#include <wx/wx.h>

#include <functional>

struct RecordingOverview;

class OverviewBar : public wxPanel {
public:
    static constexpr int kHeight = 16;

    OverviewBar(wxWindow* parent, std::function<void(double seconds)> onClick);
    // overview stays the window's; nullptr hides the bar.
    void Show(const RecordingOverview* overview);
    void MarkSentence(double start, double end);
    // The time a column of the bar stands for (seconds).
    double SecondsAt(int x) const;

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);
    const RecordingOverview* m_overview = nullptr;
    std::function<void(double)> m_onClick;
    double m_markStart = 0.0;
    double m_markEnd = 0.0;
};
