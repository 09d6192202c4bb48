// The practice library's dialog: the saved phrases, newest first, with date, full name, the
// last dictation and shadowing scores with their numbers of tries, and the translation (not
// the script: that is the dictation's answer). Enter, a double click or "開く" chooses one;
// "その他のファイル…" chooses any WAV or MP3 file.
// The listing itself is made by the core (core/library/PracticeLibrary.h).
#pragma once

#include <wx/wx.h>
#include <wx/listctrl.h>

#include <vector>

#include "core/library/PracticeLibrary.h"

// Ids of the dialog's controls, in the library's range 5120-5139.
enum {
    ID_LIBRARY_LIST = 5121,
    ID_LIBRARY_OTHER_FILE = 5122,
};

class LibraryDialog : public wxDialog {
public:
    LibraryDialog(wxWindow* parent, const std::vector<LibraryEntry>& entries);

    // The file chosen when ShowModal returned wxID_OK.
    const wxString& ChosenPath() const { return m_chosenPath; }

    // Columns of m_list.
    enum Column {
        kDateColumn,
        kNameColumn,
        kDictationColumn,
        kShadowingColumn,
        kTranslationColumn
    };
    wxListCtrl* m_list = nullptr;

private:
    void FillList(const std::vector<LibraryEntry>& entries);
    void FitColumn(int column, int least);
    void Choose(long row);
    void OnActivated(wxListEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOtherFile(wxCommandEvent& event);

    std::vector<wxString> m_paths; // of the rows, in order
    wxString m_chosenPath;

    wxDECLARE_EVENT_TABLE();
};
