/*
 * Builds the practice list dialog from a copy of the rows and the review history. The rows are
 * sorted and then shown by FillList. Each list item's index equals its position in m_rows, and
 * ShowScoresOf and Choose both rely on this. Selecting an item redraws the chart with that row's
 * scores. Sorting reorders m_rows and refills the list. Opening a row or another file stores its
 * path and ends the dialog with wxID_OK, so ChosenPath is meaningful only after that return.
 */
#include "gui/LibraryDialog.h"
#include "platform/FileNameText.h"

#include <wx/filedlg.h>

#include "core/library/CalendarDay.h"
#include "gui/ProgressChart.h"
#include "gui/ShiftJisText.h"

namespace {

// The last and the best percentage, e.g. "60%（最高 80%）".
wxString scoreText(const ScoreMark& last, const ScoreMark& best) {
    // With no last score the cell is a dash and the best score is not looked at.
    if (!last.Present())
        return "-";
    return wxString::Format(wxS("%d%%（最高 %d%%）"), last.Percent(), best.Percent());
}

// The name, and for a recording practised sentence by sentence how far the learner has got,
// e.g. "podcast（320 文中 12 文を練習）".
wxString nameText(const PracticeRow& row) {
    const wxString name = wxString::FromUTF8(row.entry.name);
    // A row with no sentences counted shows only its name.
    if (row.entry.sentences == 0)
        return name;
    return wxString::Format(wxS("%s（%d 文中 %d 文を練習）"), name, row.entry.sentences,
                            row.sentencesPractised);
}

wxString dateText(int day) {
    const CalendarDate date = DateOfDay(day);
    return wxString::Format(wxS("%d月%d日"), date.month, date.day);
}

} // namespace

wxBEGIN_EVENT_TABLE(LibraryDialog, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(ID_LIBRARY_LIST, LibraryDialog::OnActivated)
    EVT_LIST_ITEM_SELECTED(ID_LIBRARY_LIST, LibraryDialog::OnSelected)
    EVT_CHOICE(ID_LIBRARY_SORT, LibraryDialog::OnSort)
    EVT_BUTTON(wxID_OPEN, LibraryDialog::OnOpen)
    EVT_BUTTON(ID_LIBRARY_OTHER_FILE, LibraryDialog::OnOtherFile)
wxEND_EVENT_TABLE()

LibraryDialog::LibraryDialog(wxWindow* parent, const std::vector<PracticeRow>& rows,
                             const ReviewHistory& history, int today)
    : wxDialog(parent, wxID_ANY, wxS("練習帳"), wxDefaultPosition, wxSize(860, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "libraryDialog"),
      m_rows(rows), m_history(history), m_today(today) {
    // These labels must stay in PracticeOrder's order, because OnSort casts the selection index
    // straight to a PracticeOrder; the initial selection matches the SortPracticeRows call below.
    const wxString orders[] = {wxS("復習日順"), wxS("苦手順"), wxS("名前順")};
    m_sort = new wxChoice(this, ID_LIBRARY_SORT, wxDefaultPosition, wxDefaultSize, 3, orders);
    m_sort->SetSelection(kOrderByDue);
    m_list = new wxListCtrl(this, ID_LIBRARY_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL);
    // The array's order must follow the Column enum, because the fitting loop below looks up
    // columns[column].width by enum value.
    const struct {
        const wxChar* label;
        int width;
    } columns[] = {{wxS("次の復習"), 130},       {wxS("名前"), 110}, {wxS("書き取り"), 120},
                   {wxS("シャドーイング"), 130}, {wxS("回数"), 50},  {wxS("日本語訳"), 240}};
    for (const auto& column : columns)
        m_list->AppendColumn(column.label, wxLIST_FORMAT_LEFT, column.width);
    m_chart = new ProgressChart(this);
    // The right half of the chart covers kProgressDays days ending today and does not change with
    // the selection.
    m_chart->SetReviewsPerDay(ReviewsPerDay(m_history, m_today, kProgressDays), m_today);
    SortPracticeRows(m_rows, kOrderByDue);
    FillList();
    // This runs after FillList because automatic sizing measures the items already in the list.
    for (int column = kDueColumn; column <= kTranslationColumn; ++column)
        FitColumn(column, columns[column].width);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, wxS("並べ替え:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    top->Add(m_sort);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_LIBRARY_OTHER_FILE, wxS("その他のファイル…")), 0, wxRIGHT,
                 8);
    buttons->AddStretchSpacer();
    wxButton* open = new wxButton(this, wxID_OPEN, wxS("開く"));
    // With no rows, the Open button is disabled; Choose also ignores indexes that are out of
    // range.
    open->Enable(!m_rows.empty());
    buttons->Add(open, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("閉じる")));

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 8);
    if (m_rows.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, wxS("保存した練習はまだありません。")), 0,
                   wxLEFT | wxRIGHT, 8);
    sizer->Add(m_chart, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(sizer);
    m_list->SetFocus();
}

// "今日" for a phrase due today, the date with the days it is late for an overdue one, the
// date for a later one, "-" before the first review.
wxString LibraryDialog::DueText(const PracticeRow& row) const {
    if (!row.scheduled)
        return "-";
    if (row.dueDay == m_today)
        return wxS("今日");
    // For example, with a due day of 100 and today at 103, this shows day 100's date followed by 3
    // days late.
    if (row.dueDay < m_today)
        return wxString::Format(wxS("%s（%d日遅れ）"), dateText(row.dueDay), m_today - row.dueDay);
    return dateText(row.dueDay);
}

void LibraryDialog::FillList() {
    m_list->DeleteAllItems();
    for (const PracticeRow& row : m_rows) {
        // Items are inserted at the end, so the list keeps m_rows's order.
        const long item = m_list->InsertItem(m_list->GetItemCount(), DueText(row));
        m_list->SetItem(item, kNameColumn, nameText(row));
        m_list->SetItem(item, kDictationColumn, scoreText(row.lastDictation, row.bestDictation));
        m_list->SetItem(item, kShadowingColumn, scoreText(row.lastShadowing, row.bestShadowing));
        m_list->SetItem(item, kReviewsColumn, wxString::Format("%d", row.reviews));
        m_list->SetItem(item, kTranslationColumn, FromShiftJis(row.entry.translation));
    }
    if (!m_rows.empty())
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The chart is set directly here rather than left to a selection event; -1 clears it.
    ShowScoresOf(m_rows.empty() ? -1 : 0);
}

// Wide enough for the longest text of the column (names, dates and translations are shown
// whole), never narrower than least.
void LibraryDialog::FitColumn(int column, int least) {
    m_list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    if (m_list->GetColumnWidth(column) < least)
        m_list->SetColumnWidth(column, least);
}

void LibraryDialog::ShowScoresOf(long row) {
    // A negative or out-of-range row (-1 when nothing is selected) empties the score chart.
    if (row < 0 || row >= long(m_rows.size()))
        m_chart->SetScores({});
    else
        m_chart->SetScores(ScoreSeries(m_history, m_rows[row].entry.name, m_today));
}

void LibraryDialog::Choose(long row) {
    if (row < 0 || row >= long(m_rows.size()))
        return;
    // The row's stored path becomes the chosen file, and wxID_OK tells the caller to read
    // ChosenPath.
    m_chosenPath = FileNameText(m_rows[row].entry.wavPath);
    EndModal(wxID_OK);
}

void LibraryDialog::OnActivated(wxListEvent& event) {
    Choose(event.GetIndex());
}

void LibraryDialog::OnSelected(wxListEvent& event) {
    ShowScoresOf(event.GetIndex());
}

// Sorts again; the first row is selected, as when the dialog opened.
void LibraryDialog::OnSort(wxCommandEvent&) {
    SortPracticeRows(m_rows, PracticeOrder(m_sort->GetSelection()));
    FillList();
}

void LibraryDialog::OnOpen(wxCommandEvent&) {
    // Searching from -1 for a selected item gives the first selected one, or -1 if none is
    // selected, which Choose ignores.
    Choose(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void LibraryDialog::OnOtherFile(wxCommandEvent&) {
    wxFileDialog files(this, wxS("開く録音"), wxEmptyString, wxEmptyString,
                       wxS("WAV・MP3 (*.wav;*.mp3)|*.wav;*.WAV;*.mp3;*.MP3|すべてのファイル|*"),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling the file dialog leaves the practice list open.
    if (files.ShowModal() != wxID_OK || files.GetPath().empty())
        return;
    m_chosenPath = files.GetPath();
    EndModal(wxID_OK);
}
