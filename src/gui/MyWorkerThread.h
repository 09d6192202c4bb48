// MyWorkerThread: analyses every frame of a run on its own thread and reports to the main
// window only by posting thread events (id ID_RUN_EVENT) to the handler it is given: the
// percentage of frames started, once for every percentage, then -1 when it has finished.
// Unless the run was cancelled, it also makes the level maps and the tracks (FinishRun)
// before the end event, inside the 200 ms pause after the last frame. It reads the cancel
// flag from the run's RunState and tells it when it is gone. Detached: it deletes itself
// when Entry returns.
#pragma once

#include <wx/event.h>
#include <wx/thread.h>

class CWorkMemory;
class RunState;

// The id of the worker's thread events.
enum { ID_RUN_EVENT = 5061 };

class MyWorkerThread : public wxThread {
public:
    // frames: how many frames of the work memory to analyse (0: only the end event), with the
    // recording's noise parameter and sample rate. The handler, the state and the work memory
    // must outlive the worker.
    MyWorkerThread(wxEvtHandler* handler, RunState& state, CWorkMemory& work, int frames,
                   double noiseParameter, int sampleRate);
    ~MyWorkerThread() override;

protected:
    ExitCode Entry() override;

private:
    void Post(int value);

    wxEvtHandler* m_handler;
    RunState& m_state;
    CWorkMemory& m_work;
    int m_frames;
    double m_noiseParameter;
    int m_sampleRate;
};
