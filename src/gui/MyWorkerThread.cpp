#include "gui/MyWorkerThread.h"

#include "core/analysis/CWorkMemory.h"
#include "core/analysis/FrameAnalysis.h"
#include "gui/frame/MyFrame.h"
#include "core/wave/CWavPara.h"

namespace {
constexpr int kPauseBeforeEndMs = 200;
}

MyWorkerThread::MyWorkerThread(MyFrame* frame, int frames)
    : wxThread(wxTHREAD_DETACHED), m_frame(frame), m_wavePara(frame->m_wavePara),
      m_workPara(frame->m_workPara), m_frames(frames) {}

MyWorkerThread::~MyWorkerThread() {
    m_frame->WorkerGone(this);
}

void MyWorkerThread::Post(int value) {
    wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, ID_RUN_EVENT);
    event->SetInt(value);
    wxQueueEvent(m_frame, event);
}

wxThread::ExitCode MyWorkerThread::Entry() {
    const double q = m_wavePara->m_noiseParameter;
    if (!m_frame->IsRunCancelled()) {
        for (int i = 0; i < m_frames && !TestDestroy(); ++i) {
            Post(100 * i / m_frames);
            analyzeRunFrame(*m_workPara, i, q);
            if (m_frame->IsRunCancelled())
                break;
        }
    }
    wxMilliSleep(kPauseBeforeEndMs);
    Post(-1);
    return 0;
}
