// Drives a modal dialog of type Dialog from a test: onShown runs inside the dialog's modal loop
// once it is up; a dialog still up after ten seconds is closed (timedOut), so that a failing
// test cannot hang. Other dialogs go to EnterOther (shown as they are unless overridden).
#pragma once

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>

template <class Dialog> class ModalDialogDriver : public wxModalDialogHook {
public:
    ModalDialogDriver() {
        Register();
        m_guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_shown && m_shown->IsModal()) {
                timedOut = true;
                m_shown->EndModal(wxID_CANCEL);
            }
        });
    }
    ~ModalDialogDriver() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        auto* driven = dynamic_cast<Dialog*>(dialog);
        if (!driven)
            return EnterOther(dialog);
        m_shown = driven;
        driven->CallAfter([this, driven] {
            if (onShown)
                onShown(driven);
        });
        m_guard.StartOnce(10000);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_shown) {
            m_shown = nullptr;
            m_guard.Stop();
        }
    }
    virtual int EnterOther(wxDialog*) { return wxID_NONE; }

    std::function<void(Dialog*)> onShown;
    bool timedOut = false;

private:
    Dialog* m_shown = nullptr;
    wxTimer m_guard;
};
