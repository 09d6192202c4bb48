// Loading the decoded recording: read it, apply the analysis defaults, size the work memory,
// compute the first slice and show it.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RecordingLoader.h"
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
    m_runBuffersOutOfChildren.Release(); // the load may free them
    const RecordingLoad load = LoadRecordingFile(m_wavPath.fn_str(), *m_wavePara, *m_workPara);
    for (const std::string& line : load.messages)
        wxLogMessage("%s", wxString::FromUTF8(line));
    if (!load.ok()) {
        // The pictures of the previous recording would draw from freed buffers.
        if (load.workMemoryLost()) {
            m_canvasPanelUp->ClearData();
            m_canvasPanel->ClearData();
        }
        return;
    }
    m_recordingReady = true;
    SetStatusText(wxEmptyString, kStatusScore); // the last score was another recording's
    reportAfterLoad();
}
