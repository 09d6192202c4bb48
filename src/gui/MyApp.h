// MyApp: the application object; it owns the lock that lets one analysis run at a time, and
// makes SIGTERM and SIGINT close the main window (gui/SignalClose.h).
#pragma once

#include <wx/wx.h>
#include <wx/thread.h>

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    wxCriticalSection m_runLock; // held from the start of an analysis run until its end event
};

wxDECLARE_APP(MyApp);
