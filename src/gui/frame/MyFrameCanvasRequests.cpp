// The main window's side of the canvases' redraw request: refit and redraw both canvases
// after a window resize, or just repaint them.
#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "core/wave/CWavPara.h"

void MyFrame::ProcRedraw() {
    if (!m_wavePara || m_wavePara->m_fileSamples == 0)
        return;
    StopSound();
    m_canvasPanelUp->RedrawWave();
    m_canvasPanel->RedrawAnalysis();
    m_canvasPanel->RefreshView();
    Refresh(true);
    Update();
    wxLogMessage("%s", wxS("データを再描画しました。"));
}
