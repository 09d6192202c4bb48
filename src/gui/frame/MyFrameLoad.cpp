// Loading the decoded recording: read it, apply the analysis defaults, size the work memory,
// compute the first slice and show it.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/LoadDefaults.h"
#include "gui/canvas/myCanvasPanel.h"
#include "core/wave/CWavPara.h"

void MyFrame::LoadRecording() {
    if (m_wavPath.empty() || m_wavName.empty())
        return;
    m_recordingReady = false;
    wxLogMessage(wxS("%s を読み込みます。"), m_wavPath);
    Refresh(true);
    Update();

    delete m_wavePara;
    m_wavePara = new CWavPara();
    const int result = m_wavePara->read(m_wavPath.fn_str());
    if (result != 0) {
        for (const std::string& line : readFailureMessages(result))
            wxLogMessage("%s", wxString::FromUTF8(line));
        return;
    }
    if (isTooLowToPlay(m_wavePara->m_sampleFreq))
        wxLogMessage("%s", kTooLowToPlayMessage);

    const int status = applyLoadDefaults(*m_wavePara, *m_workPara);
    if (status != kLoadDone) {
        wxLogMessage("%s", wxString::FromUTF8(loadStatusMessage(status)));
        // The work memory was sized anew or released: the pictures of the previous
        // recording would draw from freed buffers.
        if (status == kLoadNoMemory || status == kLoadBadParameters) {
            m_canvasPanelUp->ClearData();
            m_canvasPanel->ClearData();
        }
        return;
    }
    m_recordingReady = true;
    reportAfterLoad();
}
