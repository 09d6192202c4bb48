// The process entry of the program.
#include "app/main.h"

wxIMPLEMENT_APP(MyApp);
