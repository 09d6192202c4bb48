// Running an outside tool of the program folder: synchronously, with an argument vector
// (no shell), its output captured and discarded. While it runs the GUI keeps repainting
// with its windows disabled (wxExecute's synchronous mode). The tool runs in a session of
// its own, out of reach of the terminal's Ctrl+C.
#pragma once

#include <wx/string.h>

#include <vector>

// Runs program with arguments; returns its exit code, or -1 when it cannot be started
// (after logging "Execution of command '<program>' failed").
long RunTool(const wxString& program, const std::vector<wxString>& arguments);
