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

// The recording to open instead of the day's phrase: the one optional argument (a WAV or
// MP3 file), made absolute; empty without one. Of more, the first is taken after a line in
// the log. arguments are those after the program's name.
wxString StartUpFileArgument(const wxArrayString& arguments);
