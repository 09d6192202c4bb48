/*
 * Work runs on its own std::thread while the GUI thread loops, handling window events, calling
 * tick and sleeping kRepaintMs, until an atomic flag says the work has ended; then the thread is
 * joined.
 */
#include "gui/WaitWhileRepainting.h"

#include <wx/evtloop.h>
#include <wx/utils.h>

#include <atomic>
#include <thread>

void RepaintWindows() {
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    loop.YieldFor(wxEVT_CATEGORY_UI);
}

void RunWhileRepainting(const std::function<void()>& work, const std::function<void()>& tick) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    {
        // The disabler's scope closes before the join, so the windows are enabled again once the
        // work has ended.
        wxWindowDisabler disabler;
        while (!done) {
            RepaintWindows();
            if (tick)
                tick();
            wxMilliSleep(kRepaintMs);
        }
    }
    worker.join();
}
