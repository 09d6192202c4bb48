#include "gui/RecordingDropTarget.h"

#include "gui/frame/MyFrame.h"

bool RecordingDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.empty())
        return false;
    if (files.size() > 1)
        wxLogMessage(wxS("%d 個のファイルのうち、最初の1個だけを開きます。"), int(files.size()));
    // Not inside the drop's callback: the analysis's progress dialog is modal.
    MyFrame* frame = m_frame;
    const wxString path = files[0];
    frame->CallAfter([frame, path] { frame->OpenRecordingFile(path); });
    return true;
}
