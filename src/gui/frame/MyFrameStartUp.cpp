// The start-up sequence and the reload button: stop, fetch, load, analyse. Started with a
// file, the program opens that file instead of fetching the day's phrase.
#include "gui/frame/MyFrame.h"

#include "gui/canvas/myCanvasPanel.h"

void MyFrame::StartUp(const wxString& file, bool fetchWithoutFile) {
    m_canvasPanelUp->InitBitmap();
    m_canvasPanel->m_isAnalysisCanvas = 1;
    m_canvasPanel->InitBitmap();
    if (!file.empty()) {
        OpenRecordingFile(file);
        return;
    }
    if (!fetchWithoutFile)
        return;
    wxCommandEvent none;
    OnReload(none);
}

void MyFrame::OnReload(wxCommandEvent&) {
    // The take would be saved and scored under the next phrase's name.
    if (IsShadowRecording() || IsShadowAnalysing()) {
        wxLogMessage(wxS("録音中のため、再読込しませんでした。"));
        return;
    }
    Refresh(true);
    Update();
    StopSound();
    if (!FetchTodaysPhrase())
        return;
    LoadRecording();
    startRun();
}
