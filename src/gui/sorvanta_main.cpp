// The process entry of the program.
#include "gui/MyApp.h"
#include "gui/NonUtf8Arguments.h"
#include "gui/frame/MyFrame.h"

wxIMPLEMENT_APP_NO_MAIN(MyApp);

int main(int argc, char** argv) {
    SetAsideNonUtf8Arguments(argc, argv); // wx would drop them
    return wxEntry(argc, argv);
}
