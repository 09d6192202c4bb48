// The practice library: "練習帳" in the file menu lists the phrases saved in the program
// folder with their last scores and opens the one chosen, or another file.
#include "gui/frame/MyFrame.h"
#include "platform/FileNameText.h"

#include "core/library/PracticeLibrary.h"
#include "gui/LibraryDialog.h"
#include "platform/FolderFiles.h"
#include "platform/ProgramFolder.h"

void MyFrame::OnLibrary(wxCommandEvent&) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        wxLogMessage("internal error");
        return;
    }
    const std::string historyPath = folder + kHistoryFileName;
    HistorySummary history;
    const int read = ReadHistoryFile(historyPath, history);
    if ((read == kHistoryUnreadable || history.malformedLines > 0) && !m_historyReadReported) {
        m_historyReadReported = true;
        if (read == kHistoryUnreadable)
            wxLogMessage(wxS("%s を読めないため、得点は表示しません。"), FileNameText(historyPath));
        else
            wxLogMessage(wxS("%s の形の合わない %d 行を読み飛ばしました。"),
                         FileNameText(historyPath), history.malformedLines);
    }
    bool readable = true;
    const std::vector<LibraryEntry> entries =
        ListLibrary(folder, ListFolderFiles(folder, &readable), history);
    if (!readable)
        wxLogMessage(wxS("%s を読めませんでした。"), FileNameText(folder));

    LibraryDialog dialog(this, entries);
    if (dialog.ShowModal() == wxID_OK)
        OpenRecordingFile(dialog.ChosenPath());
}
