// MyWorkerThread: analyses every frame of a run on its own thread and reports to the main
// window only by posting thread events (id ID_RUN_EVENT): the percentage of frames started,
// once for every percentage, then -1 when it has finished. Unless the run was cancelled, it
// also makes the level maps and the tracks (FinishRun) before the end event, inside the
// 200 ms pause after the last frame. Detached: it deletes itself when Entry returns.
#pragma once

#include <wx/thread.h>

class MyFrame;
class CWavPara;
class CWorkMemory;

class MyWorkerThread : public wxThread {
public:
    // frames: how many frames of the work memory to analyse (0: only the end event).
    MyWorkerThread(MyFrame* frame, int frames);
    ~MyWorkerThread() override;

protected:
    ExitCode Entry() override;

private:
    void Post(int value);

    MyFrame* m_frame;
    CWavPara* m_wavePara;
    CWorkMemory* m_workPara;
    int m_frames;
};
