// The main window's place and size between runs, kept by wx's persistent window state in
// the state file (platform/StateFile.h).
#pragma once

class wxTopLevelWindow;

// Before the window is first shown: restores the place and size it had when it was last
// closed (never below its minimum size) and saves them when it is closed (a state file that
// cannot be written then is logged in one line). At the first
// start the window gets about two thirds of the screen, centred. The state file becomes
// wx's configuration; when its folder cannot be made, one line is logged and the window
// opens as at the first start.
void RestoreWindowState(wxTopLevelWindow* window);
