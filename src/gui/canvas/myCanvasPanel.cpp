// myCanvasPanel: construction, the event table, painting, forgetting the data, and the
// dispatcher that draws whichever view the lower canvas shows. The views, the marks and the
// pointer are in myCanvasPanel<Operation>.cpp; none of them calls back into this file.
#include "gui/canvas/myCanvasPanel.h"

#include "gui/canvas/CanvasBitmapDC.h"

// Paint, every mouse event and the context menu's commands are routed to their handlers.
wxBEGIN_EVENT_TABLE(myCanvasPanel, wxPanel)
    EVT_PAINT(myCanvasPanel::OnPaint)
    EVT_MOUSE_EVENTS(myCanvasPanel::OnMouseEvent)
    EVT_MENU(ID_CANVAS_PLAY, myCanvasPanel::OnMenuPlay)
    EVT_MENU(ID_CANVAS_STOP, myCanvasPanel::OnMenuStop)
    EVT_MENU(ID_CANVAS_REDRAW, myCanvasPanel::OnMenuRedraw)
    EVT_MENU(ID_CANVAS_TIME_FREQUENCY, myCanvasPanel::OnMenuTimeFrequency)
    EVT_MENU(ID_CANVAS_SHOW_SCRIPT, myCanvasPanel::OnMenuShowScript)
    EVT_MENU(ID_CANVAS_SHOW_TRANSLATION, myCanvasPanel::OnMenuShowTranslation)
    EVT_MENU(ID_CANVAS_HIDE_SCRIPT, myCanvasPanel::OnMenuHideScript)
    EVT_MENU(ID_CANVAS_CHECK_DICTATION, myCanvasPanel::OnMenuCheckDictation)
    EVT_MENU(ID_CANVAS_COMPARISON, myCanvasPanel::OnMenuComparison)
    EVT_MENU(ID_CANVAS_SPECTROGRAM_VIEW, myCanvasPanel::OnMenuSpectrogramView)
wxEND_EVENT_TABLE()

myCanvasPanel::myCanvasPanel(wxWindow* parent, IProcMemoListener* listener)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), m_owner(parent),
      m_memoListener(listener) {
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

// The panel deletes its canvas bitmap and its two images here.
myCanvasPanel::~myCanvasPanel() {
    delete m_camvasBitmap;
    delete m_archImage;
    delete m_lineArchImage;
}

void myCanvasPanel::ClearData() {
    // The data pointers are only set to null here and not deleted, unlike the bitmap and images in
    // the destructor.
    m_trackHarmonicPower = m_trackPower = m_trackPitchPower = m_trackPitch = nullptr;
    m_trackCount = 0;
    m_waveData = nullptr;
    m_waveCount = 0;
    m_sliceData = nullptr;
    m_sliceCount = 0;
    m_mapData = nullptr;
    m_mapFrames = m_mapBins = 0;
    m_comparison = nullptr;
    m_wordSpans.clear();
    m_wordTexts.clear();
    m_wordMissed.clear();
    m_lineWord = -1;
    // Back to the wave view with mouse handling off and no drag under way, so later pointer events
    // find nothing to act on.
    m_viewKind = kViewWave;
    m_noWave = 1;
    m_mouseEnabled = false;
    m_dragState = 0;
    m_playStart = m_playLength = 0;
    DiscardRangeImage();
    ForgetPlayLine();
    // The range image and the play line are dropped before the bitmap is set up again and a
    // repaint is asked for.
    InitBitmap();
    Refresh();
}

void myCanvasPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_camvasBitmap) {
        const wxSize size = GetClientSize();
        // Created on the first paint at the client size, each side at least 1 pixel, so a panel of
        // zero size still gets a bitmap.
        m_camvasBitmap = new wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
        wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    }
    wxMemoryDC mem;
    mem.SelectObject(*m_camvasBitmap);
    // The whole bitmap is copied to the window in one blit, with its mask used.
    dc.Blit(0, 0, m_camvasBitmap->GetWidth(), m_camvasBitmap->GetHeight(), &mem, 0, 0, wxCOPY,
            true);
    mem.SelectObject(wxNullBitmap);
    // The word strip is drawn straight on the window at each paint, over the copied bitmap, only
    // on the canvas that is not the analysis one and only in the wave view.
    if (!m_isAnalysisCanvas && m_viewKind == kViewWave)
        DrawWordStrip(dc);
}

void myCanvasPanel::RedrawAnalysis() {
    // Draws only when FitBitmap succeeds; DrawAnalysis calls FitBitmap itself and draws whatever
    // it returns.
    if (!FitBitmap())
        return;
    DrawAnalysis();
}

void myCanvasPanel::DrawAnalysis() {
    FitBitmap();
    const wxRect area = DrawingArea();
    // The slice and comparison views draw alone; otherwise the axes, the spectrogram and then the
    // tracks are drawn in that order, so the tracks lie on top.
    if (m_viewKind == kViewSlice) {
        DrawSlice(area.x, area.y, area.width, area.height);
    } else if (m_viewKind == kViewComparison) {
        DrawComparison(area.x, area.y, area.width, area.height);
    } else {
        DrawAxes(area.x, area.y, area.width, area.height);
        DrawSpectrogram(area.x, area.y, area.width, area.height);
        DrawTracks(area.x, area.y, area.width, area.height);
    }
    // Update after Refresh repaints at once, so the new bitmap is on screen before this returns.
    Refresh(true);
    Update();
}

// The views of the lower canvas switch within the canvas: both hold their data already.
void myCanvasPanel::OnMenuComparison(wxCommandEvent&) {
    // Without comparison data the menu item leaves the view unchanged.
    if (!m_comparison)
        return;
    m_viewKind = kViewComparison;
    DrawAnalysis();
}

void myCanvasPanel::OnMenuSpectrogramView(wxCommandEvent&) {
    // Without spectrogram data the menu item leaves the view unchanged.
    if (!m_mapData)
        return;
    m_viewKind = kViewSpectrogram;
    DrawAnalysis();
}
