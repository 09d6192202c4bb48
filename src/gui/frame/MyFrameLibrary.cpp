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
    const std::string historyPath = folder + kHistoryFileName;
    std::string text;
    bool cut = false;
    const int read = ReadHistoryText(historyPath, text, cut);
    inputs.history = ReadReviewHistory(text);
    inputs.history.malformedLines += cut ? 1 : 0;
    if ((read == kHistoryUnreadable || inputs.history.malformedLines > 0) &&
        !m_historyReadReported) {
        m_historyReadReported = true;
        if (read == kHistoryUnreadable)
            wxLogMessage(wxS("%s を読めないため、得点は表示しません。"), FileNameText(historyPath));
        else
            wxLogMessage(wxS("%s の形の合わない %d 行を読み飛ばしました。"),
                         FileNameText(historyPath), inputs.history.malformedLines);
    }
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
