#include "gui/MyWorkerThread.h"

#include <chrono>

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "core/analysis/RunResult.h"
#include "gui/RunState.h"

namespace {
constexpr std::chrono::milliseconds kPauseBeforeEnd{200};
}

MyWorkerThread::MyWorkerThread(wxEvtHandler* handler, RunState& state, CWorkMemory& work,
                               int frames, double noiseParameter, int sampleRate)
    : wxThread(wxTHREAD_DETACHED), m_handler(handler), m_state(state), m_work(work),
      m_frames(frames), m_noiseParameter(noiseParameter), m_sampleRate(sampleRate) {}

MyWorkerThread::~MyWorkerThread() {
    m_state.WorkerGone(this);
}

void MyWorkerThread::Post(int value) {
    wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, ID_RUN_EVENT);
    event->SetInt(value);
    wxQueueEvent(m_handler, event);
}

wxThread::ExitCode MyWorkerThread::Entry() {
    bool cancelled = m_state.IsCancelled();
    int posted = -1;
    for (int i = 0; !cancelled && i < m_frames && !TestDestroy(); ++i) {
        // The dialog shows whole percentages: a frame that does not move it posts nothing.
        const int percent = 100 * i / m_frames;
        if (percent != posted) {
            Post(percent);
            posted = percent;
        }
        AnalyzeRunFrame(m_work, i, m_noiseParameter);
        cancelled = m_state.IsCancelled();
    }
    const auto lastFrame = std::chrono::steady_clock::now();
    // The display's arithmetic runs here, within the pause before the end event, so that
    // the window only hands the result to the canvas. A cancelled run is not converted.
    if (!cancelled && m_frames > 0)
        FinishRun(m_work, m_sampleRate);
    const auto end = lastFrame + kPauseBeforeEnd;
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (rest.count() > 0)
        wxMilliSleep(static_cast<unsigned long>(rest.count()));
    Post(-1);
    return 0;
}
