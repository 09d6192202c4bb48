// SignalClose: SIGTERM and SIGINT end the program as the main window's "終了" menu item
// does, so that the window's own clean-up runs (a running analysis is cancelled and waited
// for, playback stops) and the program ends with status 0.
//
// GUI thread only. The signal handler is wx's own: it only notes the signal and wakes the
// main loop through a pipe. The window is closed from the main loop at its top level,
// never inside a nested loop (a tool run, a download's repaint, a popup menu, a message
// box), whose caller goes on using the window after it returns: a signal taken there is
// carried out as soon as that loop has ended. The first signal closes the window; later
// ones only find it closing. A signal ignored when the program starts (a background job of
// a script) stays ignored, as whoever started it meant.
#pragma once

class wxWindow;

// Routes SIGTERM and SIGINT to mainWindow's wxID_EXIT command. False (after one log line)
// when a handler cannot be installed.
bool InstallSignalClose(wxWindow* mainWindow);

// True once a signal has asked for the close: a long wait of the GUI thread (a recording's
// scan) stops its work then, so that the close comes soon.
bool CloseSignalTaken();

// Ignores both signals from now on; for the end of the program, after the main loop.
void ReleaseSignalClose();
