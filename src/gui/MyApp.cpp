// The application object: registers the PNG handler, shows the main window at the size of
// the last run, lets SIGTERM and SIGINT close it, makes the data folder, starts up.
#include "gui/MyApp.h"
#include "gui/NonUtf8Arguments.h"
#include "gui/SignalClose.h"
#include "gui/WindowState.h"
#include "gui/frame/MyFrame.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolder.h"

#include <wx/filename.h>
#include <wx/image.h>

wxString StartUpFileArgument(const wxArrayString& arguments) {
    if (arguments.empty())
        return wxString();
    if (arguments.size() > 1)
        wxLogMessage(wxS("引数が %d 個あります。最初の1個だけを開きます。"), int(arguments.size()));
    wxFileName file(arguments[0]);
    file.MakeAbsolute();
    return file.GetFullPath();
}

bool MyApp::OnInit() {
    // No wxApp::OnInit(): its option parser would take a file name for an unknown option.
    wxImage::AddHandler(new wxPNGHandler);
    MyFrame* frame = new MyFrame("Sorvanta", m_runLock);
    RestoreWindowState(frame); // the size of the last run, before the pictures are drawn
    frame->Show(true);
    InstallSignalClose(frame);
    // An installed program makes its data folder at the first start. Without one a recording
    // still opens and plays; the reason is told here once, and each save and score says its
    // own line.
    const std::string trouble = ProgramFolderTrouble();
    if (!trouble.empty()) {
        wxLogMessage("%s", wxString::FromUTF8(trouble));
        wxLogMessage(wxS("録音は開けますが、保存と履歴は使えません。"));
    }
    RemoveRunLeftovers(ProgramFolder()); // of runs that were killed or crashed
    wxArrayString arguments;             // as bytes from main: wx's own follow the locale
    for (const std::string& bytes : Utf8Arguments())
        arguments.Add(wxString::FromUTF8(bytes));
    const wxString file = StartUpFileArgument(arguments); // logs once the window exists
    const bool refused = ReportNonUtf8Arguments();        // a file was named: no fetch
    // Started from the main loop's first turn rather than from here: the fetch and the
    // analysis's progress dialog then run inside the program's event loop, and the window
    // has been painted before the network is touched.
    frame->CallAfter([frame, file, refused] { frame->StartUp(file, !refused); });
    return true;
}

int MyApp::OnExit() {
    ReleaseSignalClose();
    return wxApp::OnExit();
}
