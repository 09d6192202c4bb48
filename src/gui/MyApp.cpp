// The application object: registers the PNG handler, shows the main window at the size of
// the last run, lets SIGTERM and SIGINT close it, starts up.
#include "gui/MyApp.h"
#include "gui/SignalClose.h"
#include "gui/WindowState.h"
#include "gui/frame/MyFrame.h"

#include <wx/image.h>

bool MyApp::OnInit() {
    // No wxApp::OnInit(): the program takes no command-line arguments.
    wxImage::AddHandler(new wxPNGHandler);
    MyFrame* frame = new MyFrame("Sorvanta");
    RestoreWindowState(frame); // the size of the last run, before the pictures are drawn
    frame->Show(true);
    InstallSignalClose(frame);
    // Started from the main loop's first turn rather than from here: the fetch and the
    // analysis's progress dialog then run inside the program's event loop, and the window
    // has been painted before the network is touched.
    frame->CallAfter([frame] { frame->StartUp(wxEmptyString); });
    return true;
}

int MyApp::OnExit() {
    ReleaseSignalClose();
    return wxApp::OnExit();
}
