// SIGTERM and SIGINT close the main window from the main loop's top level.
#include "gui/SignalClose.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <glib.h>

#include <csignal>

namespace {

constexpr int kRetryMs = 50; // how often a close waiting for a nested loop tries again
constexpr int kSignals[] = {SIGTERM, SIGINT};

class CloseRetryTimer : public wxTimer {
public:
    void Notify() override;
};

wxWeakRef<wxWindow> g_mainWindow;
CloseRetryTimer* g_retry = nullptr; // owned; exists from Install to Release
bool g_closeTaken = false;          // a signal has asked for the close

// wx's main loop is the outermost GLib dispatch; a nested loop (wxExecute's wait, a yield,
// GTK's popup menus and message boxes) dispatches at least one level deeper.
bool atMainLoopTopLevel() {
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    return active && active->IsMain() && !active->IsYielding() && g_main_depth() <= 1;
}

// A modal dialog's loop would keep the close waiting until the learner closes the dialog:
// it is cancelled as its own "キャンセル" would.
void endModalDialogs() {
    for (wxWindow* window : wxTopLevelWindows) {
        // dynamic_cast: wxDynamicCast casts statically to wxDialog before its check, which
        // is undefined for the windows that are no dialog.
        wxDialog* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

void closeMainWindow() {
    if (!g_mainWindow || !g_retry)
        return; // closed some other way, or the program is ending
    if (!atMainLoopTopLevel()) {
        endModalDialogs();
        g_retry->StartOnce(kRetryMs);
        return;
    }
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    quit.SetEventObject(g_mainWindow);
    g_mainWindow->GetEventHandler()->ProcessEvent(quit);
}

void CloseRetryTimer::Notify() {
    closeMainWindow();
}

// wx calls this from an event loop, after its own handler has noted the signal.
void onCloseSignal(int signal) {
    if (g_closeTaken)
        return;
    g_closeTaken = true;
    wxLogMessage(wxS("%sを受けたため、終了します。"), signal == SIGINT ? "SIGINT" : "SIGTERM");
    closeMainWindow();
}

bool ignoredAtStart(int signal) {
    struct sigaction current;
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

bool InstallSignalClose(wxWindow* mainWindow) {
    g_mainWindow = mainWindow;
    g_closeTaken = false;
    if (!g_retry)
        g_retry = new CloseRetryTimer;
    for (int signal : kSignals) {
        if (ignoredAtStart(signal))
            continue;
        bool installed = false;
        {
            wxLogNull quiet; // its English message is replaced by the line below
            installed = wxTheApp->SetSignalHandler(signal, onCloseSignal);
        }
        if (!installed) {
            wxLogMessage(wxS("%sで終了する設定ができませんでした。"),
                         signal == SIGINT ? "SIGINT" : "SIGTERM");
            return false;
        }
    }
    return true;
}

bool CloseSignalTaken() {
    return g_closeTaken;
}

void ReleaseSignalClose() {
    if (!g_retry)
        return;
    // wx keeps its own handler installed whatever it is asked, so plain sigaction it is.
    for (int signal : kSignals)
        std::signal(signal, SIG_IGN);
    delete g_retry;
    g_retry = nullptr;
    g_mainWindow = nullptr;
}
