// The start-up sequence and the reload button: stop, fetch, load, analyse.
#include "gui/frame/MyFrame.h"

#include "gui/canvas/myCanvasPanel.h"

void MyFrame::StartUp(const wxString&) {
    m_canvasPanelUp->InitBitmap();
    m_canvasPanel->m_isAnalysisCanvas = 1;
    m_canvasPanel->InitBitmap();
    wxCommandEvent none;
    OnReload(none);
}

void MyFrame::OnReload(wxCommandEvent&) {
    Refresh(true);
    Update();
    StopSound();
    if (!FetchTodaysPhrase())
        return;
    LoadRecording();
    startRun();
}
