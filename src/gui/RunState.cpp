/*
 * Every method holds the one critical section for its whole body, so the window's thread and the
 * worker always see the cancel flag and the current worker together, never half changed.
 */
#include "gui/RunState.h"

void RunState::Start(wxThread* worker) {
    wxCriticalSectionLocker lock(m_lock);
    // Clears a cancel left over from the previous run.
    m_cancelled = false;
    m_worker = worker;
}

void RunState::Cancel() {
    wxCriticalSectionLocker lock(m_lock);
    m_cancelled = true;
}

bool RunState::IsCancelled() {
    wxCriticalSectionLocker lock(m_lock);
    return m_cancelled;
}

void RunState::WorkerGone(wxThread* worker) {
    wxCriticalSectionLocker lock(m_lock);
    if (m_worker == worker)
        m_worker = nullptr;
}

bool RunState::HasWorker() {
    wxCriticalSectionLocker lock(m_lock);
    return m_worker != nullptr;
}
