// The pointer on the canvases: choosing the play range on the waveform with a left press and
// release, and opening the context menus with the right button. Positions are refused while
// the window's size differs from the picture's.

#include "core/canvas/CanvasArithmetic.h"
#include "gui/canvas/myCanvasPanel.h"

namespace {

void logCanvasMessage(const wxString& text) {
    wxLogMessage("%s", text);
}

void logSizeChanged() {
    logCanvasMessage(wxS("画面サイズが変更されています。再描画を行ってください。"));
}

} // namespace

void myCanvasPanel::OnMouseEvent(wxMouseEvent& event) {
    if (!m_mouseEnabled)
        return;
    if (m_isAnalysisCanvas)
        OnAnalysisCanvasMouse(event);
    else
        OnWaveCanvasMouse(event);
}

void myCanvasPanel::OnAnalysisCanvasMouse(wxMouseEvent& event) {
    if (event.RightDown()) {
        if (IsSizeChanged())
            logSizeChanged();
        ShowAnalysisPopup(event.GetPosition());
    } else if (event.LeftDown() && m_viewKind == kViewSpectrogram) {
        if (IsSizeChanged())
            logSizeChanged();
    }
}

void myCanvasPanel::OnWaveCanvasMouse(wxMouseEvent& event) {
    if (m_noWave != 0 || m_viewKind != kViewWave)
        return;
    if (event.LeftDown()) {
        if (IsSizeChanged()) {
            logSizeChanged();
            return;
        }
        if (ClickWord(event))
            return; // a word's box: no range is being chosen
        // No CaptureMouse on purpose: a release outside the canvas is not seen, and the press
        // waits for the next release inside it.
        m_pressPos = event.GetPosition();
        logCanvasMessage(wxS("再生位置の設定を開始します。"));
        m_dragState = 1;
        if (m_memoListener)
            m_memoListener->ProcStop();
    } else if (event.LeftUp() && m_dragState != 0) {
        if (IsSizeChanged()) {
            logSizeChanged(); // the press stays pending until a release is accepted
            return;
        }
        m_releasePos = event.GetPosition();
        logCanvasMessage(wxS("再生位置の設定を終了します。"));
        FinishSelection();
        if (m_memoListener)
            m_memoListener->ProcStop();
        m_dragState = 0;
    } else if (event.Dragging() && m_dragState != 0) {
        if (IsSizeChanged())
            logSizeChanged();
    } else if (event.RightDown()) {
        ShowWavePopup(event.GetPosition());
    }
}

// Stores the range between the press and the release and shows it as the band.
void myCanvasPanel::FinishSelection() {
    const PlayRangePick pick =
        PickPlayRange(m_pressPos.x, m_releasePos.x, GetClientSize().x, m_waveCount);
    m_playStart = pick.start;
    m_playLength = pick.length;
    if (pick.reset) {
        EraseRange();
        RefreshView();
        logCanvasMessage(wxS("再生幅が小さいため、再生位置の初期化と判断しました。"));
        return;
    }
    MarkRange(pick.markX, pick.markWidth);
    RefreshView();
    logCanvasMessage(wxS("再生位置を設定しました。"));
}
