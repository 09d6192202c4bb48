// myCanvasPanel: construction, the event table, the off-screen bitmap and painting.
#include "gui/canvas/myCanvasPanel.h"

#include "gui/canvas/CanvasBitmapDC.h"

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

myCanvasPanel::~myCanvasPanel() {
    delete m_camvasBitmap;
    delete m_archImage;
    delete m_lineArchImage;
}

void myCanvasPanel::InitBitmap() {
    const wxSize size = GetClientSize();
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(w, h);
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    ForgetPlayLine();
    {
        BitmapDC dc(*m_camvasBitmap);
        dc.Clear();
        dc.DrawRectangle(2, 2, w - 4, h - 4);
    }
    m_bitmapWidth = size.x;
    m_bitmapHeight = size.y;
}

void myCanvasPanel::ClearData() {
    m_trackHarmonicPower = m_trackPower = m_trackPitchPower = m_trackPitch = nullptr;
    m_trackCount = 0;
    m_waveData = nullptr;
    m_waveCount = 0;
    m_sliceData = nullptr;
    m_sliceCount = 0;
    m_mapData = nullptr;
    m_mapFrames = m_mapBins = 0;
    m_comparison = nullptr;
    m_viewKind = kViewWave;
    m_noWave = 1;
    m_mouseEnabled = false;
    m_dragState = 0;
    m_playStart = m_playLength = 0;
    DiscardRangeImage();
    ForgetPlayLine();
    InitBitmap();
    Refresh();
}

bool myCanvasPanel::FitBitmap() {
    const wxSize size = GetClientSize();
    if (m_camvasBitmap && size.x == m_bitmapWidth && size.y == m_bitmapHeight)
        return false;
    m_bitmapWidth = size.x;
    m_bitmapHeight = size.y;
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    ForgetPlayLine();
    BitmapDC dc(*m_camvasBitmap);
    dc.Clear();
    return true;
}

bool myCanvasPanel::IsSizeChanged() const {
    const wxSize size = GetClientSize();
    if (!m_camvasBitmap)
        return true;
    return m_camvasBitmap->GetWidth() != size.x || m_camvasBitmap->GetHeight() != size.y;
}

void myCanvasPanel::RefreshView() {
    Refresh(true);
    Update();
}

void myCanvasPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_camvasBitmap) {
        const wxSize size = GetClientSize();
        m_camvasBitmap = new wxBitmap(std::max(size.x, 1), std::max(size.y, 1));
        wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
    }
    wxMemoryDC mem;
    mem.SelectObject(*m_camvasBitmap);
    dc.Blit(0, 0, m_camvasBitmap->GetWidth(), m_camvasBitmap->GetHeight(), &mem, 0, 0, wxCOPY,
            true);
    mem.SelectObject(wxNullBitmap);
}

wxImage myCanvasPanel::BitmapToImage() const {
    return m_camvasBitmap->ConvertToImage();
}

void myCanvasPanel::ReplaceBitmap(const wxImage& image) {
    delete m_camvasBitmap;
    m_camvasBitmap = new wxBitmap(image, -1);
    wxASSERT_MSG(m_camvasBitmap->IsOk(), "m_camvasBitmap in myCanvasPanel");
}
