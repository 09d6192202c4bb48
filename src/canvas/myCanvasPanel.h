// myCanvasPanel: a drawing panel with its own off-screen bitmap. The upper canvas shows the
// waveform and the play range, the lower one the slice view or the spectrogram.
#pragma once

#include <wx/wx.h>

#include "canvas/IProcMemoListener.h"

class myCanvasPanel : public wxPanel {
public:
    myCanvasPanel(wxWindow* parent, IProcMemoListener* listener);
    ~myCanvasPanel() override;

    // New bitmap of the client size: white with a one-pixel black frame.
    void InitBitmap();
    // Makes a new white bitmap when the client size differs from the stored one.
    bool FitBitmap();
    // True when the bitmap's own size differs from the client size.
    bool IsSizeChanged() const;

    void OnPaint(wxPaintEvent& event);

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

    int m_viewKind = 0;         // 0 waveform or nothing, 1 slice, 2 spectrogram
    int m_isAnalysisCanvas = 0; // 1 on the lower canvas
    int m_noWave = 1;
    int m_mapChoice = 2;

    bool m_mouseEnabled = false;
    int m_dragState = 0;
    wxPoint m_pressPos;
    wxPoint m_releasePos;
    int m_playStart = 0;
    int m_playLength = 0;

    int m_archClientWidth = 0;
    int m_archX = 0;
    int m_archWidth = 0;
    wxImage* m_archImage = nullptr; // owned
    int m_lineX = 0;
    wxImage* m_lineArchImage = nullptr; // owned

    IProcMemoListener* m_memoListener = nullptr; // not owned

private:
    wxDECLARE_EVENT_TABLE();
};
