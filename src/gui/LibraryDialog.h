// The practice list ("練習帳"): the saved phrases with the next review's date, the name, the
// last and best dictation and shadowing scores, the number of reviews and the translation
// (not the script: that is the dictation's answer); a recording practised sentence by sentence
// is one row, its name followed by its sentences and how many of them were practised; sorted by the
// due date (the default: due phrases first, the most overdue on top), by weakness or by name.
// Below, the progress chart: the selected phrase's scores over the dates and the reviews of the
// last 30 days. Enter, a double click or "開く" chooses a phrase; "その他のファイル…" any WAV or
// MP3 file. The rows are made by the core (core/review/PracticeList.h).
#pragma once

#include <wx/wx.h>
#include <wx/listctrl.h>

#include <vector>

#include "core/review/PracticeList.h"

class ProgressChart;

// Ids of the dialog's controls, in the library's range 5120-5139.
enum {
    ID_LIBRARY_LIST = 5121,
    ID_LIBRARY_OTHER_FILE = 5122,
    ID_LIBRARY_SORT = 5123,
};

class LibraryDialog : public wxDialog {
public:
    LibraryDialog(wxWindow* parent, const std::vector<PracticeRow>& rows,
                  const ReviewHistory& history, int today);

    // The file chosen when ShowModal returned wxID_OK.
    const wxString& ChosenPath() const { return m_chosenPath; }

    // Columns of m_list.
    enum Column {
        kDueColumn,
        kNameColumn,
        kDictationColumn,
        kShadowingColumn,
        kReviewsColumn,
        kTranslationColumn
    };
    wxListCtrl* m_list = nullptr;
    wxChoice* m_sort = nullptr; // its items in the order of PracticeOrder
    ProgressChart* m_chart = nullptr;

private:
    void FillList();
    wxString DueText(const PracticeRow& row) const;
    void FitColumn(int column, int least);
    void ShowScoresOf(long row);
    void Choose(long row);
    void OnActivated(wxListEvent& event);
    void OnSelected(wxListEvent& event);
    void OnSort(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnOtherFile(wxCommandEvent& event);

    std::vector<PracticeRow> m_rows; // in the list's order
    ReviewHistory m_history;
    int m_today = 0;
    wxString m_chosenPath;

    wxDECLARE_EVENT_TABLE();
};
