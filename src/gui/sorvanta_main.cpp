// The process entry of the program.
#include "gui/MyApp.h"
#include "gui/frame/MyFrame.h"

wxIMPLEMENT_APP(MyApp);
