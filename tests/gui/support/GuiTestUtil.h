// Helpers of the GUI tests: build the main window, let events run, read the log panel.
#pragma once

#include <wx/wx.h>

#include <regex>
#include <string>
#include <vector>

class MyFrame;

// Processes pending events and idle time for about the given time.
void PumpEvents(int milliseconds = 50);

// A shown main window (not started up); destroyed with DestroyFrame.
MyFrame* MakeShownFrame();
void DestroyFrame(MyFrame* frame);

// The log panel's lines without their "HH:MM:SS: " stamps, as UTF-8.
std::vector<std::string> LogTexts(MyFrame* frame);

// True when some log line (without its stamp) equals text.
bool LogHas(MyFrame* frame, const std::string& text);

// Index of the first log line (without its stamp) from line `from` on that matches the
// whole of `form`; -1 when there is none. `from` is a mark: the log's size taken earlier.
int LogMatchIndex(MyFrame* frame, const std::regex& form, int from = 0);

// Pumps events until a log line from line `from` on matches `form`, and returns its index;
// -1 after timeoutMs. The lines of background work may come before or after it.
int WaitForLogMatch(MyFrame* frame, const std::regex& form, int from = 0, int timeoutMs = 30000);
