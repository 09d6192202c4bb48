/*
 * A dialog shows a one-column virtual list whose row texts come from the given function only when
 * rows are drawn, under a prompt and above OK and Cancel. Activating a row ends the dialog with
 * wxID_OK, as OK does, and the caller reads the chosen row back with GetSelection.
 */
#include "gui/SentenceListDialog.h"

#include <utility>

namespace {

// A report list of one column whose lines come from a function.
class LineList : public wxListCtrl {
public:
    LineList(wxWindow* parent, int count, std::function<wxString(int)> line)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(420, 360),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER),
          m_line(std::move(line)) {
        // The one column's title is empty and its header is hidden; its width is set from the
        // list's size in the dialog.
        InsertColumn(0, wxString());
        // In virtual mode only the count is stored; each row's text is asked of OnGetItemText as
        // the row is drawn.
        SetItemCount(count);
    }

private:
    // The column argument is ignored since there is one column; item fits an int because the count
    // was given as one.
    wxString OnGetItemText(long item, long) const override { return m_line(int(item)); }

    std::function<wxString(int)> m_line;
};

} // namespace

SentenceListDialog::SentenceListDialog(wxWindow* parent, int count,
                                       std::function<wxString(int)> line)
    : wxDialog(parent, wxID_ANY, wxS("文の一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    m_list = new LineList(this, count, std::move(line));
    // Keeps the only column as wide as the list's client area, so a line uses the whole width
    // after a resize; Skip lets the list handle its own resize too.
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_list->SetColumnWidth(0, m_list->GetClientSize().x);
        event.Skip();
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxS("文を選んでください。")), 0, wxALL, 6);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    sizer->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    m_list->SetFocus();
}

void SentenceListDialog::SetSelection(int index) {
    // Indexes out of range, -1 included, are ignored and leave the selection as it was.
    if (index < 0 || index >= m_list->GetItemCount())
        return;
    m_list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(index);
}

int SentenceListDialog::GetSelection() const {
    // Searching from -1 finds the first selected row, the only one under single selection, or -1
    // when none is.
    return int(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}
