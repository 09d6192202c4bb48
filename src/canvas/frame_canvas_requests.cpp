// The main window's side of the canvases' redraw request: refit and redraw both canvases
// after a window resize, or just repaint them.
#include "app/main.h"
#include "canvas/myCanvasPanel.h"

void MyFrame::ProcRedraw() {
    // A recording is on screen once the upper canvas has been given its waveform.
    if (!m_wavePara || m_canvasPanelUp->m_noWave != 0)
        return;
    StopSound();
    m_canvasPanelUp->RedrawWave();
    m_canvasPanel->RedrawAnalysis();
    m_canvasPanel->RefreshView();
    Refresh(true);
    Update();
    wxLogMessage("%s", wxS("データを再描画しました。"));
}
