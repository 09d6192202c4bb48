// The score history: each dictation check and each scored shadowing appends one line to
// "history.tsv" in the program folder. A history that cannot be written is reported once and the
// check goes on. An exercise of the phrase under review lets Enter or Ctrl+T move "今日の復習" on.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include "core/library/ScoreHistory.h"
#include "platform/HistoryFile.h"
#include "platform/ProgramFolder.h"

#include <wx/datetime.h>

void MyFrame::RecordDictationScore(int correct, int total) {
    RecordScore(correct, total, kDictationKind);
}

void MyFrame::RecordScore(int score, int total, const char* kind) {
    const std::string folder = ProgramFolder();
    const wxString when = wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S");
    // Empty when the phrase has no name that fits a column.
    const std::string line =
        HistoryLineText(when.utf8_string(), HistoryName().utf8_string(), score, total, kind);
    const std::string path = folder + kHistoryFileName;
    if (!folder.empty() && !line.empty() && AppendHistoryLine(path, line) == kHistoryAppended) {
        // The exercise of "今日の復習"'s phrase is done; its result stays until the learner
        // moves on.
        if (IsUnderReview() && !m_reviewExercised) {
            m_reviewExercised = true;
            wxLogMessage(wxS("Enter か Ctrl+T で次の復習に進みます。"));
        }
        return;
    }
    if (m_historyWriteReported)
        return;
    m_historyWriteReported = true;
    if (folder.empty())
        wxLogMessage(wxS("データを保存するフォルダがないため、得点は記録しません。"));
    else
        wxLogMessage(wxS("%s に得点を記録できませんでした。"), FileNameText(path));
}
