/*
 * A two-column report list is filled from a copy of the takes, one row per take in the given
 * order, and the copy is kept in step with the rows so that a row number indexes m_takes. Play,
 * activation and delete all act on the selected row through the functions given, and a row goes
 * only when remove reports success.
 */
#include "gui/TakesDialog.h"

// The close button has wxID_CANCEL, so the dialog's default handling ends the dialog without an
// entry here.
wxBEGIN_EVENT_TABLE(TakesDialog, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(ID_TAKES_LIST, TakesDialog::OnActivated)
    EVT_BUTTON(ID_TAKES_PLAY, TakesDialog::OnPlay)
    EVT_BUTTON(ID_TAKES_DELETE, TakesDialog::OnDelete)
wxEND_EVENT_TABLE()

TakesDialog::TakesDialog(wxWindow* parent, const std::vector<ShadowTake>& takes,
                         std::function<void(const std::string&)> play,
                         std::function<bool(const std::string&)> remove)
    : wxDialog(parent, wxID_ANY, wxS("録音の一覧"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_takes(takes), m_play(std::move(play)), m_remove(std::move(remove)) {
    // Single selection, so SelectedRow finds at most one row.
    m_list = new wxListCtrl(this, ID_TAKES_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->InsertColumn(kTimeColumn, wxS("時刻"));
    m_list->InsertColumn(kScoreColumn, wxS("一致度"), wxLIST_FORMAT_RIGHT);
    for (size_t i = 0; i < m_takes.size(); ++i) {
        const ShadowTake& take = m_takes[i];
        // Inserting at index i keeps row i paired with m_takes[i].
        const long row = m_list->InsertItem(long(i), wxString::FromUTF8(TakeTimeText(take.stamp)));
        m_list->SetItem(row, kScoreColumn,
                        take.score >= 0 ? wxString::Format("%d", take.score) : wxString(wxS("—")));
    }
    m_list->SetColumnWidth(kTimeColumn, wxLIST_AUTOSIZE_USEHEADER);
    // The time column is kept at least as wide as a sample stamp in wide characters, so a real
    // stamp fits even when autosizing measured it narrower.
    m_list->SetColumnWidth(kTimeColumn, std::max(m_list->GetColumnWidth(kTimeColumn),
                                                 m_list->GetTextExtent("8888-88-88 88:88:88MM").x));
    m_list->SetColumnWidth(kScoreColumn, wxLIST_AUTOSIZE_USEHEADER);
    // The first row starts selected so "再生" works without a click; an empty list selects nothing.
    if (!m_takes.empty())
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_TAKES_PLAY, wxS("再生")), 0, wxALL, 4);
    buttons->Add(new wxButton(this, ID_TAKES_DELETE, wxS("削除")), 0, wxALL, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("閉じる")), 0, wxALL, 4);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(sizer);
    // At least 320 by 240 pixels, even when few rows make the fitted size smaller.
    SetSize(wxSize(std::max(GetSize().x, 320), std::max(GetSize().y, 240)));
}

long TakesDialog::SelectedRow() const {
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void TakesDialog::PlaySelected() {
    const long row = SelectedRow();
    // The bounds check also covers no selection, where SelectedRow gives -1.
    if (row >= 0 && row < long(m_takes.size()))
        m_play(m_takes[size_t(row)].file);
}

void TakesDialog::DeleteSelected() {
    const long row = SelectedRow();
    // remove is called only for a valid row; when it answers false the list and m_takes stay as
    // they were.
    if (row < 0 || row >= long(m_takes.size()) || !m_remove(m_takes[size_t(row)].file))
        return;
    // Erasing from m_takes and deleting the row together keep row numbers and takes paired.
    m_takes.erase(m_takes.begin() + row);
    m_list->DeleteItem(row);
    // The row that moved into the deleted one's place is selected; e.g. deleting row 2 of 3 leaves
    // 2 rows and no selection.
    if (row < m_list->GetItemCount())
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void TakesDialog::OnActivated(wxListEvent&) {
    PlaySelected();
}
void TakesDialog::OnPlay(wxCommandEvent&) {
    PlaySelected();
}
void TakesDialog::OnDelete(wxCommandEvent&) {
    DeleteSelected();
}
