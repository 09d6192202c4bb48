// Loading a recording: read it (its peak scan on a worker while the window repaints, with
// the progress in the status line, making a long recording's overview in the same pass), apply the
// analysis defaults, size the work memory, compute the first slice and show it.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/RecordingLoader.h"
#include "core/sentences/OverviewScan.h"
#include "core/wave/CWavPara.h"
#include "gui/OverviewBar.h"
#include "gui/SignalClose.h"
#include "gui/WaitWhileRepainting.h"
#include "gui/canvas/myCanvasPanel.h"
#include "session/SentenceTrack.h"

namespace {
constexpr int kShowProgressFrom = 1; // percent: a file read at once shows none
} // namespace

void MyFrame::LoadRecording() {
    if (m_wavPath.empty() || m_wavName.empty())
        return;
    m_recordingReady = false;
    std::unique_ptr<CWavPara> wave;
    RecordingLoad load = ReadRecording(m_wavPath, wave);
    // Even refused, the new recording replaces the old one: the day's phrase has changed.
    TakeRecording(std::move(wave), load);
}

RecordingLoad MyFrame::ReadRecording(const wxString& path, std::unique_ptr<CWavPara>& wave,
                                     RecordingOverview* overview) {
    wxLogMessage(wxS("%s を読み込みます。"), path);
    Refresh(true);
    Update();
    wave = std::make_unique<CWavPara>();
    const std::string bytes(path.fn_str());
    CWavPara::ReadProgress progress;
    RecordingLoad load;
    int shown = -1;
    OverviewScan scan(*wave);
    const CWavPara::ScanListener listener =
        overview != nullptr ? scan.Listener() : CWavPara::ScanListener();
    RunWhileRepainting([&] { load = ReadRecordingFile(bytes.c_str(), *wave, &progress, listener); },
                       [&] {
                           wxTheApp->CheckSignal();
                           if (CloseSignalTaken())
                               progress.cancel = true;
                           const int percent = progress.percent;
                           if (percent >= kShowProgressFrom && percent != shown) {
                               shown = percent;
                               SetStatusText(wxString::Format(wxS("読み込み中 %d %%"), percent),
                                             kStatusHelp);
                           }
                       });
    if (shown >= 0)
        SetStatusText(wxEmptyString, kStatusHelp);
    if (overview != nullptr)
        *overview = scan.Take();
    for (const std::string& line : load.messages)
        wxLogMessage("%s", wxString::FromUTF8(line));
    return load;
}

// What the window and its session knew of the phrase in front of the learner goes with it: a
// new recording, or another sentence of the same one.
void MyFrame::OnRecordingReplaced() {
    m_words->Forget();
    m_decttext->ChangeValue(wxEmptyString);     // the answer was to the phrase before
    SetStatusText(wxEmptyString, kStatusScore); // and so was the last score
}

void MyFrame::TakeRecording(std::unique_ptr<CWavPara> wave, RecordingLoad& load) {
    OnRecordingReplaced();
    m_sentenceTrack->Clear(); // a new recording is one phrase until it is cut into sentences
    delete m_wavePara;
    m_wavePara = wave.release();
    if (load.refused())
        return;
    m_runBuffersOutOfChildren.Release(); // the defaults may free them
    const size_t before = load.messages.size();
    ApplyRecordingDefaults(*m_wavePara, *m_workPara, load);
    for (size_t i = before; i < load.messages.size(); ++i)
        wxLogMessage("%s", wxString::FromUTF8(load.messages[i]));
    if (!load.ok()) {
        // The pictures of the previous recording would draw from freed buffers.
        if (load.workMemoryLost()) {
            m_canvasPanelUp->ClearData();
            m_canvasPanel->ClearData();
        }
        return;
    }
    m_recordingReady = true;
    reportAfterLoad();
}
