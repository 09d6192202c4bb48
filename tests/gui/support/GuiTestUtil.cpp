/*
 * Lets a test drive wx without running the main loop. PumpEvents handles pending events and idle
 * time in 5 ms steps until the time is up, and the frame and log helpers build on it. The log
 * readers drop the first ten characters of each log panel line. WaitForLogMatch rescans the whole
 * log after every 10 ms pump until a line from the given mark matches.
 */
#include "GuiTestUtil.h"

#include <wx/evtloop.h>

#include <algorithm>

#include "gui/MyApp.h"
#include "gui/frame/MyFrame.h"

void PumpEvents(int milliseconds) {
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    // A do-while, so even a time of zero processes events once.
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    } while (wxGetLocalTimeMillis() < end);
}

MyFrame* MakeShownFrame() {
    MyFrame* frame = new MyFrame("Sorvanta", wxGetApp().m_runLock);
    frame->Show(true);
    PumpEvents(100);
    return frame;
}

void DestroyFrame(MyFrame* frame) {
    frame->Destroy();
    PumpEvents(20);
}

std::vector<std::string> LogTexts(MyFrame* frame) {
    std::vector<std::string> lines;
    for (unsigned i = 0; i < frame->m_lboxLog->GetCount(); ++i) {
        const wxString line = frame->m_lboxLog->GetString(i);
        lines.push_back(line.Mid(10).utf8_string()); // past "HH:MM:SS: "
    }
    return lines;
}

bool LogHas(MyFrame* frame, const std::string& text) {
    for (const std::string& line : LogTexts(frame))
        if (line == text)
            return true;
    return false;
}

int LogMatchIndex(MyFrame* frame, const std::regex& form, int from) {
    const std::vector<std::string> lines = LogTexts(frame);
    // A negative mark counts as 0; a mark past the end finds nothing and gives -1.
    for (int i = std::max(from, 0); i < int(lines.size()); ++i)
        if (std::regex_match(lines[i], form))
            return i;
    return -1;
}

int WaitForLogMatch(MyFrame* frame, const std::regex& form, int from, int timeoutMs) {
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    int found = LogMatchIndex(frame, form, from);
    while (found < 0 && wxGetLocalTimeMillis() < end) {
        PumpEvents(10);
        found = LogMatchIndex(frame, form, from);
    }
    return found;
}
