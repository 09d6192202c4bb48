#include "gui/LibraryDialog.h"
#include "platform/FileNameText.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>

#include "gui/ShiftJisText.h"

namespace {
// The last score and the number of tries, e.g. "3 / 4（2回）".
wxString scoreText(const PhraseScores& scores) {
    if (scores.tries == 0)
        return "-";
    return wxString::Format(wxS("%d / %d（%d回）"), scores.lastScore, scores.lastTotal,
                            scores.tries);
}
} // namespace

wxBEGIN_EVENT_TABLE(LibraryDialog, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(ID_LIBRARY_LIST, LibraryDialog::OnActivated)
    EVT_BUTTON(wxID_OPEN, LibraryDialog::OnOpen)
    EVT_BUTTON(ID_LIBRARY_OTHER_FILE, LibraryDialog::OnOtherFile)
wxEND_EVENT_TABLE()

LibraryDialog::LibraryDialog(wxWindow* parent, const std::vector<LibraryEntry>& entries)
    : wxDialog(parent, wxID_ANY, wxS("練習帳"), wxDefaultPosition, wxSize(760, 420),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "libraryDialog") {
    m_list = new wxListCtrl(this, ID_LIBRARY_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    const struct {
        const wxChar* label;
        int width;
    } columns[] = {{wxS("日付"), 140},
                   {wxS("名前"), 120},
                   {wxS("書き取り"), 110},
                   {wxS("シャドーイング"), 130},
                   {wxS("日本語訳"), 240}};
    for (const auto& column : columns)
        m_list->AppendColumn(column.label, wxLIST_FORMAT_LEFT, column.width);
    FillList(entries);
    FitColumn(kNameColumn, columns[kNameColumn].width);
    FitColumn(kTranslationColumn, columns[kTranslationColumn].width);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_LIBRARY_OTHER_FILE, wxS("その他のファイル…")), 0, wxRIGHT,
                 8);
    buttons->AddStretchSpacer();
    wxButton* open = new wxButton(this, wxID_OPEN, wxS("開く"));
    open->Enable(!entries.empty());
    buttons->Add(open, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("閉じる")));

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 8);
    if (entries.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, wxS("保存した練習はまだありません。")), 0,
                   wxLEFT | wxRIGHT, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    m_list->SetFocus();
}

void LibraryDialog::FillList(const std::vector<LibraryEntry>& entries) {
    for (const LibraryEntry& entry : entries) {
        const long row = m_list->InsertItem(
            m_list->GetItemCount(), wxDateTime(time_t(entry.modified)).Format("%Y-%m-%d %H:%M"));
        m_list->SetItem(row, kNameColumn, wxString::FromUTF8(entry.name));
        m_list->SetItem(row, kDictationColumn, scoreText(entry.dictation));
        m_list->SetItem(row, kShadowingColumn, scoreText(entry.shadowing));
        m_list->SetItem(row, kTranslationColumn, FromShiftJis(entry.translation));
        m_paths.push_back(FileNameText(entry.wavPath));
    }
    if (!entries.empty())
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Wide enough for the longest text of the column (names and translations are shown whole),
// never narrower than least.
void LibraryDialog::FitColumn(int column, int least) {
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    if (m_list->GetColumnWidth(column) < least)
        m_list->SetColumnWidth(column, least);
}

void LibraryDialog::Choose(long row) {
    if (row < 0 || row >= long(m_paths.size()))
        return;
    m_chosenPath = m_paths[row];
    EndModal(wxID_OK);
}

void LibraryDialog::OnActivated(wxListEvent& event) {
    Choose(event.GetIndex());
}

void LibraryDialog::OnOpen(wxCommandEvent&) {
    Choose(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void LibraryDialog::OnOtherFile(wxCommandEvent&) {
    wxFileDialog files(this, wxS("開く録音"), wxEmptyString, wxEmptyString,
                       wxS("WAV・MP3 (*.wav;*.mp3)|*.wav;*.WAV;*.mp3;*.MP3|すべてのファイル|*"),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK || files.GetPath().empty())
        return;
    m_chosenPath = files.GetPath();
    EndModal(wxID_OK);
}
