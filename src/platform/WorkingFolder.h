// A private folder for the program's working files (the decoded copy of an opened MP3),
// outside the program folder so that nothing there is touched by opening a file. Made on
// first use under $TMPDIR (or /tmp) with mode 0700 as "sorvanta-work-<pid>-XXXXXX", and made anew
// when it has been removed meanwhile; removed with its files when the process ends normally. Not
// reentrant: GUI thread only.
#pragma once

#include <string>

// The folder, ending in "/"; empty when it cannot be made.
std::string WorkingFolder();
