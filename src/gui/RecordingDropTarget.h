// Dropping a WAV or MP3 file on the main window opens it instead of the day's phrase.
#pragma once

#include <wx/dnd.h>

class MyFrame;

class RecordingDropTarget : public wxFileDropTarget {
public:
    explicit RecordingDropTarget(MyFrame* frame) : m_frame(frame) {}

    // Opens the first file (saying so when there were more), once the drop has ended.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    MyFrame* m_frame; // owns this target
};
