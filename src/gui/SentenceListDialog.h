// "文の一覧": the sentences of a long recording, one line each, to choose the one to open. The
// list is virtual: it asks for a line only when it shows it, so that a recording of half a
// million sentences opens its list at once. Enter, a double click or "OK" choose.
#pragma once

#include <wx/wx.h>
#include <wx/listctrl.h>

#include <functional>

class SentenceListDialog : public wxDialog {
public:
    // count sentences; line(index) gives the line of sentence index (from 0), asked for on the
    // GUI thread while the dialog is shown.
    SentenceListDialog(wxWindow* parent, int count, std::function<wxString(int)> line);

    // The chosen sentence (selected and shown); -1 when none is.
    void SetSelection(int index);
    int GetSelection() const;

    wxListCtrl* m_list = nullptr;
};
