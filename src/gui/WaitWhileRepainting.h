// Waiting on the GUI thread without freezing the window: long work (a download, the peak
// scan of a long recording, copying a long file) runs elsewhere while the windows are
// disabled and keep repainting. Paint and other window events are handled, user input is
// not, so the caller's state cannot change under it. GUI thread only.
#pragma once

#include <functional>

// Handles pending paint and other window events once, not user input. At start-up (from
// OnInit) no event loop runs yet, so a temporary one does it.
void RepaintWindows();

// Runs work on a thread of its own and returns when it has ended; meanwhile the windows are
// disabled and repaint about every kRepaintMs, and tick is called as often (to show progress
// or to ask the work to stop). work must not touch the windows.
constexpr int kRepaintMs = 10;
void RunWhileRepainting(const std::function<void()>& work, const std::function<void()>& tick);
