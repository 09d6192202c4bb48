// The application object: registers the PNG handler, shows the main window, starts up.
#include "app/main.h"

#include <wx/image.h>

bool MyApp::OnInit() {
    // No wxApp::OnInit(): the program takes no command-line arguments.
    wxImage::AddHandler(new wxPNGHandler);
    MyFrame* frame = new MyFrame("Sorvanta");
    frame->Show(true);
    frame->StartUp(wxEmptyString);
    return true;
}
