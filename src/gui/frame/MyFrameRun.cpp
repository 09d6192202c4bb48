// The analysis run: the worker behind a progress dialog with Cancel, and at its end the
// wideband spectrogram with its tracks, both made by the worker, on the lower canvas, then
// playback.
#include "gui/frame/MyFrame.h"

#include "core/analysis/CWorkMemory.h"
#include "gui/MyWorkerThread.h"
#include "gui/RunMessages.h"
#include "gui/canvas/myCanvasPanel.h"
#include "core/wave/CWavPara.h"
#include "platform/ChildProcessMemory.h"

namespace {
constexpr double kPitchAxisTopHz = 800.0;
constexpr double kPitchAxisBottomHz = 0.0;
constexpr int kWidebandMap = 2;
} // namespace

bool MyFrame::IsRunCancelled() {
    return m_runState.IsCancelled();
}

void MyFrame::CancelRun() {
    m_runState.Cancel();
}

// A worker still running when the window goes away would write into freed buffers and post
// to a destroyed window: cancel it and wait until it has finished its frame and ended.
void MyFrame::WaitForWorker() {
    CancelRun();
    WaitUntilWorkerGone();
}

// A worker is gone a moment after it has posted its end event.
void MyFrame::WaitUntilWorkerGone() {
    while (m_runState.HasWorker())
        wxMilliSleep(1);
}

void MyFrame::EndRun() {
    if (!m_runActive)
        return;
    m_runActive = false;
    m_runLock.Leave();
}

// The buffers a run writes are rewritten after the next fetch, whose tools are forked
// children: kept out of them, they need no copy-on-write fault per page then.
void MyFrame::KeepRunBuffersOutOfChildren() {
    m_runBuffersOutOfChildren.Release();
    const CWorkMemory& work = *m_workPara;
    const size_t mapBytes = size_t(work.m_ssftSize) * work.m_repeatTimes / 2 * sizeof(double);
    for (const double* map :
         {work.m_winPowerMap, work.m_widePowerMap, work.m_winDbMap, work.m_wideDbMap})
        m_runBuffersOutOfChildren.Add(map, mapBytes);
    m_runBuffersOutOfChildren.Add(work.m_span, size_t(work.m_excutionSize) * sizeof(double));
}

void MyFrame::startRun() {
    WaitUntilWorkerGone(); // the previous run's worker: the window follows one at a time
    m_words->Cancel();
    m_runLock.Enter();
    m_runActive = true;
    m_canvasPanelUp->RedrawWave();
    m_canvasPanel->RedrawAnalysis();
    wxLogMessage("%s", wxString::FromUTF8(kRunStartedLine));

    // A recording that failed to load leaves the work memory sized for the one before it:
    // such a run analyses nothing and shows nothing new.
    m_runFrames = m_recordingReady ? m_workPara->m_repeatTimes : 0;
    if (m_runFrames > 0)
        KeepRunBuffersOutOfChildren();
    MyWorkerThread* worker =
        new MyWorkerThread(this, m_runState, *m_workPara, m_runFrames, m_wavePara->m_noiseParameter,
                           m_wavePara->m_sampleFreq);
    if (worker->Create() != wxTHREAD_NO_ERROR) {
        wxLogError("Can't create thread!");
        delete worker;
        EndRun();
        return;
    }
    delete m_dlgProgress;
    m_dlgProgress = new wxProgressDialog(
        "Status dialog", "Wait until the calculation terminates or press [Cancel]", 100, this,
        wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME |
            wxPD_REMAINING_TIME);
    m_lastProgress = -1;
    m_runState.Start(worker);
    worker->Run();
}

void MyFrame::OnRunEvent(wxThreadEvent& event) {
    const int value = event.GetInt();
    if (value >= 0) {
        UpdateRunProgress(value);
        return;
    }
    // The dialog is asked about Cancel only when the percentage moves: a press after the
    // last move has not been passed on yet.
    if (m_dlgProgress && m_dlgProgress->WasCancelled())
        CancelRun();
    delete m_dlgProgress;
    m_dlgProgress = nullptr;
    if (IsRunCancelled()) {
        wxLogMessage("%s", wxString::FromUTF8(kRunInterruptedLine));
        EndRun();
        StopSound();
        return;
    }
    if (m_runFrames == 0) {
        wxLogMessage(wxS("解析できる録音がないため、表示は変わりません。"));
        EndRun();
        return;
    }
    wxWakeUpIdle();
    ShowRunResult();
    wxLogMessage("%s", wxString::FromUTF8(kRunFinishedLine));
    EndRun();
    StartWordAlignment();
    StartPlay(false); // the new recording is heard once, also while the loop is on
}

// The worker posts each percentage once; the dialog is only worth redrawing when it moves.
void MyFrame::UpdateRunProgress(int percent) {
    if (!m_dlgProgress || percent == m_lastProgress)
        return;
    m_lastProgress = percent;
    if (!m_dlgProgress->Update(percent, wxEmptyString))
        CancelRun();
}

// The worker has made the level maps and the tracks; they are only handed to the canvas.
void MyFrame::ShowRunResult() {
    const int sampleRate = m_wavePara->m_sampleFreq;
    m_canvasPanel->SetSpectrogramScale(sampleRate, m_wavePara->m_freqLow, m_wavePara->m_freqHigh);
    m_canvasPanel->SetSpectrogramData(
        m_workPara->m_wideDbMap, m_workPara->m_repeatTimes, m_workPara->m_ssftSize / 2, sampleRate,
        m_workPara->m_interval, m_wavePara->m_freqLow, m_wavePara->m_freqHigh, m_wavePara->m_dbMin,
        m_wavePara->m_dbMax);
    m_canvasPanel->m_mapChoice = kWidebandMap;
    ShowTracks(m_canvasPanel);
    m_canvasPanel->Refresh();
    m_canvasPanel->Update();
}

void MyFrame::ShowTracks(myCanvasPanel* canvas) {
    if (!canvas || canvas->m_viewKind != myCanvasPanel::kViewSpectrogram ||
        !m_workPara->m_pitchTrack)
        return;
    StopSound();
    canvas->SetTrackData(m_workPara->m_pitchTrack, m_workPara->m_repeatTimes, kPitchAxisTopHz,
                         kPitchAxisBottomHz, m_workPara->m_pitchLevelTrack,
                         m_workPara->m_powerTrack, m_workPara->m_harmonicTrack);
}
