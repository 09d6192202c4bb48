// Helpers of the GUI tests: build the main window, let events run, read the log panel.
#pragma once

#include <wx/wx.h>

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
