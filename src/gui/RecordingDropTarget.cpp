#include "gui/RecordingDropTarget.h"

#include <wx/log.h>

bool RecordingDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.empty())
        return false;
    if (files.size() > 1)
        wxLogMessage(wxS("%d 個のファイルのうち、最初の1個だけを開きます。"), int(files.size()));
    // Not inside the drop's callback: the analysis's progress dialog is modal.
    const OpenFile open = m_open;
    const wxString path = files[0];
    m_owner->CallAfter([open, path] { open(path); });
    return true;
}
