// myCanvasPanel: a drawing panel with its own off-screen bitmap. The upper canvas shows the
// waveform with the play range and the play-position line, the lower one the slice view or
// the spectrogram with its overlays. Requests go to the main window through the listener.
//
// The canvas never owns the arrays it draws: they must outlive the view that shows them.
// Only the GUI thread calls into a canvas.
#pragma once

#include <wx/wx.h>

#include <vector>

#include "core/words/WordSpans.h"
#include "gui/canvas/IProcMemoListener.h"

struct ShadowCurves;

class myCanvasPanel : public wxPanel {
public:
    // Ids of the context menus' entries, separate from the main window's command ids.
    enum {
        ID_CANVAS_PLAY = 12,
        ID_CANVAS_STOP = 13,
        ID_CANVAS_REDRAW = 14,
        ID_CANVAS_TIME_FREQUENCY = 20,
        ID_CANVAS_SHOW_SCRIPT = 26,
        ID_CANVAS_SHOW_TRANSLATION = 27,
        ID_CANVAS_HIDE_SCRIPT = 28,
        ID_CANVAS_CHECK_DICTATION = 29,
        ID_CANVAS_COMPARISON = 30,
        ID_CANVAS_SPECTROGRAM_VIEW = 31,
    };

    myCanvasPanel(wxWindow* parent, IProcMemoListener* listener);
    ~myCanvasPanel() override;

    // Bitmap (myCanvasPanelBitmap.cpp).
    // New bitmap of the client size: white with a one-pixel black frame.
    void InitBitmap();
    // Forgets every array it was given (their owner is about to free them) and shows the
    // blank bitmap; the mouse is off until the next recording.
    void ClearData();
    // Makes a new white bitmap when the client size differs from the stored one.
    bool FitBitmap();
    // True when the bitmap's own size differs from the client size.
    bool IsSizeChanged() const;
    // Repaints the window from the bitmap at once.
    void RefreshView();
    // The part of the bitmap inside the margin (kCanvasMargin) where the views draw.
    wxRect DrawingArea() const;
    // Painting (myCanvasPanel.cpp).
    void OnPaint(wxPaintEvent& event);

    // Waveform view (myCanvasPanelWaveView.cpp). Samples are drawn between bottom (lowest row)
    // and top (highest row); the play range becomes the whole waveform.
    void SetWaveData(const double* samples, int count, double top, double bottom);
    void DrawWave(int x, int y, int w, int h);
    // After a size change: refit, redraw the waveform and stretch the range highlight.
    void RedrawWave();

    // Word strip (myCanvasPanelWordStrip.cpp): one box per script word along the bottom of the
    // waveform, at its span (samples of the waveform); estimated spans dashed, missed words
    // red, the box under the play line lit. Painted over the picture, never into the bitmap,
    // so the band and the play line keep their grey pixels. texts and missed have one entry
    // per span. Setting or clearing it redraws the waveform above it.
    void SetWordStrip(const std::vector<WordSpan>& spans, const std::vector<wxString>& texts,
                      const std::vector<bool>& missed);
    void ClearWordStrip();
    void SetLineWord(int word); // -1: no box lit
    // The word whose box is under a point of the window, or -1.
    int WordAtPoint(const wxPoint& point) const;
    void DrawWordStrip(wxDC& dc) const;
    static constexpr int kWordStripHeight = 18;
    std::vector<WordSpan> m_wordSpans;
    std::vector<wxString> m_wordTexts;
    std::vector<bool> m_wordMissed;
    int m_lineWord = -1;

    // Slice view (myCanvasPanelSliceView.cpp): levels in dB of bins lowBin … highBin − 1.
    void SetSliceData(const double* slice, int count, int lowBin, int highBin, double levelMin,
                      double levelMax);
    void DrawSlice(int x, int y, int w, int h);

    // Spectrogram view (myCanvasPanelSpectrogramView.cpp): a frame-major level map in dB.
    void SetSpectrogramScale(int sampleRate, int lowHz, int highHz);
    void DrawAxes(int x, int y, int w, int h);
    void SetSpectrogramData(const double* map, int frames, int bins, int sampleRate, int interval,
                            int lowHz, int highHz, double levelMin, double levelMax);
    void DrawSpectrogram(int x, int y, int w, int h);

    // Overlays of the spectrogram (myCanvasPanelOverlays.cpp). Pitch in Hz, the powers as fractions
    // 0 … 1; a null power track is left out. Ignored while no map is set.
    void SetTrackData(const double* pitch, int count, double pitchHigh, double pitchLow,
                      const double* pitchPower, const double* power, const double* harmonicPower);
    void DrawTracks(int x, int y, int w, int h);
    void DrawPitchScale(int x, int y, int w, int h);

    // The lower canvas's views (myCanvasPanel.cpp). After a size change: refit and redraw the
    // slice, the spectrogram with its overlays or the comparison.
    void RedrawAnalysis();
    // Draws the view m_viewKind names anew and shows it.
    void DrawAnalysis();

    // Range highlight (myCanvasPanelRangeMark.cpp): a grey band over columns x … x + width − 1.
    void MarkRange(int x, int width);
    void EraseRange();
    // Makes start ... start + length - 1 (samples of the waveform) the play range and shows
    // its band, as a choice with the pointer would.
    void ShowPlayRange(int start, int length);
    // Forgets the band without touching the bitmap (myCanvasPanelBitmap.cpp).
    void DiscardRangeImage();

    // Play-position line (myCanvasPanelPlayLine.cpp). The line is placed on the picture as it is
    // (the bitmap's width, also before a refit) and forgotten when the waveform is redrawn.
    void SetPlayCursor(int sample);
    void DrawPlayLine(int x);
    void ErasePlayCursor();

    // Pointer (myCanvasPanelPointer.cpp).
    void OnMouseEvent(wxMouseEvent& event);

    // Context menus (myCanvasPanelPopups.cpp). The Make… functions build the menu the canvas would
    // show now; the caller owns it.
    wxMenu* MakeWavePopup() const;
    wxMenu* MakeAnalysisPopup() const;
    void ShowWavePopup(const wxPoint& position);
    void ShowAnalysisPopup(const wxPoint& position);
    void OnMenuPlay(wxCommandEvent& event);
    void OnMenuStop(wxCommandEvent& event);
    void OnMenuRedraw(wxCommandEvent& event);
    void OnMenuTimeFrequency(wxCommandEvent& event);
    void OnMenuShowScript(wxCommandEvent& event);
    void OnMenuShowTranslation(wxCommandEvent& event);
    void OnMenuHideScript(wxCommandEvent& event);
    void OnMenuCheckDictation(wxCommandEvent& event);
    // The switches between the lower canvas's views (myCanvasPanel.cpp).
    void OnMenuComparison(wxCommandEvent& event);
    void OnMenuSpectrogramView(wxCommandEvent& event);

    // Comparison view (myCanvasPanelComparisonView.cpp): the model's and the learner's pitch (top)
    // and power (bottom) on the model's time axis. SetComparisonData shows it; a null
    // pointer forgets it. A new spectrogram forgets it too.
    void SetComparisonData(const ShadowCurves* curves);
    // The model's word boundaries on the comparison: fractional indices into its curves, with
    // the words' texts (empty while the script is not to be shown). Redraws a shown comparison.
    void SetComparisonWords(const std::vector<double>& indices, const std::vector<wxString>& texts);
    std::vector<double> m_comparisonWordIndices;
    std::vector<wxString> m_comparisonWordTexts;
    void DrawComparison(int x, int y, int w, int h);
    static wxColour ModelCurveColour();
    static wxColour ComparisonWordColour();
    static wxColour LearnerCurveColour();
    const ShadowCurves* m_comparison = nullptr; // not owned

    wxWindow* m_owner = nullptr; // not owned
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    wxBitmap* m_camvasBitmap = nullptr; // owned

    const double* m_trackHarmonicPower = nullptr;
    const double* m_trackPower = nullptr;
    const double* m_trackPitchPower = nullptr;
    const double* m_trackPitch = nullptr; // null: no overlays
    int m_trackCount = 0;
    double m_pitchHigh = 0.0;
    double m_pitchLow = 0.0;

    const double* m_waveData = nullptr;
    int m_waveCount = 0;
    double m_waveMax = 0.0;
    double m_waveMin = 0.0;

    const double* m_sliceData = nullptr;
    int m_sliceCount = 0;
    int m_rangeHigh = 0;
    int m_rangeLow = 0;
    double m_levelMax = 0.0;
    double m_levelMin = 0.0;

    const double* m_mapData = nullptr;
    int m_mapFrames = 0;
    int m_mapBins = 0;
    int m_sampleRate = 0;
    int m_mapInterval = 0;

    // What m_viewKind shows.
    static constexpr int kViewWave = 0; // the waveform, or nothing yet
    static constexpr int kViewSlice = 1;
    static constexpr int kViewSpectrogram = 2;
    static constexpr int kViewComparison = 3;
    int m_viewKind = kViewWave;
    int m_isAnalysisCanvas = 0; // 1 on the lower canvas
    int m_noWave = 1;
    int m_mapChoice = 2;

    bool m_mouseEnabled = false;
    int m_dragState = 0; // 1 while a left press waits for its release
    wxPoint m_pressPos;
    wxPoint m_releasePos;
    int m_playStart = 0;
    int m_playLength = 0;

    int m_archClientWidth = 0;
    int m_archX = 0;
    int m_archWidth = 0;
    wxImage* m_archImage = nullptr; // owned; the pixels under the band
    int m_lineX = 0;
    wxImage* m_lineArchImage = nullptr; // owned; the column under the play-position line

    IProcMemoListener* m_memoListener = nullptr; // not owned

private:
    // Pixel work: the bitmap as an image, and a new bitmap made from a changed image.
    wxImage BitmapToImage() const;
    void ReplaceBitmap(const wxImage& image);
    void RestoreBand(wxImage& image);
    void RestoreLineColumn(wxImage& image) const;
    void ForgetPlayLine(); // myCanvasPanelBitmap.cpp

    void DrawTrackSteps(wxDC& dc, int x, int y, int h, int columns, int margin);
    void DrawTrackGroups(wxDC& dc, int x, int y, int h, int columns, int margin);
    void DrawTrackLegend(wxDC& dc, int x, int y, int w, int h);
    void DrawComparisonWords(wxDC& dc, const wxRect& plot);

    void OnWaveCanvasMouse(wxMouseEvent& event);
    bool ClickWord(const wxMouseEvent& event);
    wxRect WordStripArea() const;
    void RepaintWave();
    void OnAnalysisCanvasMouse(wxMouseEvent& event);
    void FinishSelection();

    wxDECLARE_EVENT_TABLE();
};
