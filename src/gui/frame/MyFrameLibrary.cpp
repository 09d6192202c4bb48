// The practice list: "練習帳" in the file menu lists the phrases saved in the program folder
// and the recordings practised sentence by sentence, with their scores and their next
// reviews, and opens the one chosen (a long recording at the sentence last practised), or
// another file.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include <wx/datetime.h>

#include "core/library/CalendarDay.h"
#include "core/library/FileStart.h"
#include "core/library/SentenceRecordings.h"
#include "core/review/PracticeList.h"
#include "gui/LibraryDialog.h"
#include "platform/FolderFiles.h"
#include "platform/ProgramFolder.h"
#include "session/SentenceTrack.h"

namespace {

int todayNumber() {
    const wxDateTime today = wxDateTime::Today();
    return DayNumber({today.GetYear(), int(today.GetMonth()) + 1, today.GetDay()});
}

} // namespace

bool MyFrame::ReadPracticeInputs(PracticeInputs& inputs) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        wxLogMessage(wxS("データを保存するフォルダがないため、履歴はありません。"));
        return false;
    }
    std::string text;
    std::string trouble;
    inputs.history = m_scores.Read(folder, text, trouble);
    if (!trouble.empty())
        wxLogMessage("%s", wxString::FromUTF8(trouble));
    bool readable = true;
    inputs.entries =
        ListLibrary(folder, ListFolderFiles(folder, &readable), SummariseHistory(text));
    if (!readable)
        wxLogMessage(wxS("%s を読めませんでした。"), FileNameText(folder));
    AddSentenceRecordings(inputs.entries, m_sentenceTrack->ReadRecordings(folder));
    inputs.today = todayNumber();
    return true;
}

void MyFrame::OnLibrary(wxCommandEvent&) {
    PracticeInputs inputs;
    if (!ReadPracticeInputs(inputs))
        return;
    const ReviewSchedule schedule = ScheduleReviews(inputs.history, inputs.today);
    LibraryDialog dialog(this, MakePracticeRows(inputs.entries, inputs.history, schedule),
                         inputs.history, inputs.today);
    if (dialog.ShowModal() == wxID_OK)
        OpenRecordingFile(dialog.ChosenPath());
}
