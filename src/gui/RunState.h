// RunState: what the main window and its analysis worker share about a run, behind one lock:
// whether the run is cancelled (the window sets it, the worker reads it between frames) and
// which worker is the current one (a worker says it is gone as it is destroyed).
#pragma once

#include <wx/thread.h>

class RunState {
public:
    // A new run: not cancelled, `worker` the current worker.
    void Start(wxThread* worker);
    void Cancel();
    bool IsCancelled();
    // A worker ends: forgotten only when it is still the current one, since the next run's
    // worker may have started meanwhile.
    void WorkerGone(wxThread* worker);
    // Whether the current worker has not ended yet.
    bool HasWorker();

private:
    wxCriticalSection m_lock;
    bool m_cancelled = false;
    wxThread* m_worker = nullptr;
};
