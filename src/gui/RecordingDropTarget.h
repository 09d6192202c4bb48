// Dropping a WAV or MP3 file on the main window opens it instead of the day's phrase.
#pragma once

#include <wx/dnd.h>
#include <wx/event.h>

#include <functional>

class RecordingDropTarget : public wxFileDropTarget {
public:
    using OpenFile = std::function<void(const wxString& path)>;

    // open is called with the dropped file's path on owner's event loop, after the drop.
    RecordingDropTarget(wxEvtHandler* owner, OpenFile open)
        : m_owner(owner), m_open(std::move(open)) {}

    // Opens the first file (saying so when there were more), once the drop has ended.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    wxEvtHandler* m_owner; // the window that owns this target
    OpenFile m_open;
};
