// The practice library: "練習帳" lists the complete pairs of the program folder newest first
// with their full names, both scores and the translation; Enter opens the chosen phrase;
// "その他のファイル…" opens any recording.
#include "OwnMaterialFixture.h"

#include <utime.h>

#include <functional>

#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "core/phrase/ShiftJis.h"
#include "gui/LibraryDialog.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

// Lets the library dialog show, runs onShown inside its modal loop, and answers the file
// dialog of "その他のファイル…" with filePath (or Cancel when empty). A dialog still up
// after ten seconds is closed, so that a failing test cannot hang.
class LibraryDriver : public wxModalDialogHook {
public:
    LibraryDriver() {
        Register();
        m_guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_shown && m_shown->IsModal()) {
                timedOut = true;
                m_shown->EndModal(wxID_CANCEL);
            }
        });
    }
    ~LibraryDriver() override { Unregister(); }
    int Enter(wxDialog* dialog) override {
        if (auto* library = dynamic_cast<LibraryDialog*>(dialog)) {
            m_shown = library;
            library->CallAfter([this, library] { onShown(library); });
            m_guard.StartOnce(10000);
            return wxID_NONE;
        }
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            wildcard = files->GetWildcard().utf8_string();
            if (filePath.empty())
                return wxID_CANCEL;
            // The real chooser, shown, with the file selected as a user would.
            files->SetPath(wxString::FromUTF8(filePath));
            m_accept.Bind(wxEVT_TIMER, [files](wxTimerEvent&) { files->EndModal(wxID_OK); });
            m_accept.StartOnce(1500);
            return wxID_NONE;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_shown) {
            m_shown = nullptr;
            m_guard.Stop();
        }
    }

    std::function<void(LibraryDialog*)> onShown;
    std::string filePath;
    std::string wildcard;
    bool timedOut = false;

private:
    LibraryDialog* m_shown = nullptr;
    wxTimer m_guard;
    wxTimer m_accept;
};

std::vector<std::vector<std::string>> Rows(LibraryDialog* dialog) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < dialog->m_list->GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < dialog->m_list->GetColumnCount(); ++column)
            cells.push_back(dialog->m_list->GetItemText(row, column).utf8_string());
        rows.push_back(cells);
    }
    return rows;
}

std::string DateText(time_t when) {
    return wxDateTime(when).Format("%Y-%m-%d %H:%M").utf8_string();
}

class LibraryDialogTest : public OwnMaterialTest {
protected:
    void Saved(const std::string& name, const std::string& scrTrn, time_t when) {
        folder.Write(name + ".wav", Read(SpeechWav()));
        folder.Write(name + ".ScrTrn", scrTrn);
        for (const char* ending : {".wav", ".ScrTrn"}) {
            const utimbuf times{when, when};
            utime(folder.File(name + ending).c_str(), &times);
        }
    }
    void OpenLibrary() { Press(ID_LIBRARY, wxEVT_MENU); }

    LibraryDriver driver;
};

TEST_F(LibraryDialogTest, ListsCompletePairsNewestFirstAndEnterOpensTheChosenOne) {
    const std::string longName = "a phrase saved under a name much longer than its column was";
    Saved("older", Utf8ToShiftJis("The older phrase.\r\n古い方。\r\n0\r\n"), 1765600000);
    Saved(longName, Utf8ToShiftJis("The newer phrase.\r\n新しい方。\r\n0\r\n"), 1765700000);
    folder.Write("half.wav", Read(SpeechWav()));
    folder.Write("orphan.ScrTrn", "no recording\r\n\r\n0\r\n");
    Saved("broken", std::string("\0\1\2", 3), 1765800000);
    folder.Write("history.tsv", "2025-12-13 20:00:00\tolder\t1\t4\tdictation\n"
                                "2025-12-14 20:00:00\t" +
                                    longName +
                                    "\t90\t100\tshadowing\n"
                                    "not a line of the history\n"
                                    "2025-12-14 21:00:00\tolder\t3\t4\tdictation\n"
                                    "2025-12-14 21:10:00\tolder\t70\t100\tshadowing\n"
                                    "2025-12-14 21:20:00\tolder\t85\t100\tshadowing\n");

    std::vector<std::vector<std::string>> rows;
    int nameWidth = 0, nameColumnWidth = 0;
    driver.onShown = [&](LibraryDialog* dialog) {
        rows = Rows(dialog);
        nameWidth = dialog->m_list->GetTextExtent(wxString::FromUTF8(longName)).x;
        nameColumnWidth = dialog->m_list->GetColumnWidth(LibraryDialog::kNameColumn);
        if (rows.size() != 2) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        dialog->m_list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        dialog->Raise();
        dialog->m_list->SetFocus();
        PumpEvents(200);
        wxUIActionSimulator().Char(WXK_RETURN);
    };
    OpenLibrary();
    EXPECT_FALSE(driver.timedOut);

    // The translation, not the script: the script is what the dictation asks for.
    const std::vector<std::vector<std::string>> expected = {
        {DateText(1765700000), longName, "-", "90 / 100（1回）", "新しい方。"},
        {DateText(1765600000), "older", "3 / 4（2回）", "85 / 100（2回）", "古い方。"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_GE(nameColumnWidth, nameWidth); // the whole name shows
    ASSERT_TRUE(WaitForLog(kRunFinished));
    EXPECT_GE(LogIndex(folder.File("older.wav") + " を開きます。"), 0);
    EXPECT_GE(LogIndex("スクリプト:The older phrase. found."), 0);
    EXPECT_EQ(frame->m_phraseName, "older");
    const std::string skipped =
        folder.File("history.tsv") + " の形の合わない 1 行を読み飛ばしました。";
    EXPECT_GE(LogIndex(skipped), 0);

    // Reported once; closing the dialog opens nothing.
    const int lines = int(LogTexts(frame).size());
    driver.onShown = [](LibraryDialog* dialog) { dialog->EndModal(wxID_CANCEL); };
    OpenLibrary();
    EXPECT_EQ(int(LogTexts(frame).size()), lines);
}

TEST_F(LibraryDialogTest, AnEmptyLibraryOffersOtherFilesWhichOpenAsChosen) {
    WriteDaysFiles(); // today.wav has no .ScrTrn: no entry
    const std::string mp3 = Write("own.mp3", Read(SiteMp3()));
    driver.filePath = mp3;
    std::vector<std::vector<std::string>> rows = {{"not read"}};
    bool openEnabled = true;
    driver.onShown = [&](LibraryDialog* dialog) {
        rows = Rows(dialog);
        openEnabled = dialog->FindWindow(wxID_OPEN)->IsEnabled();
        wxCommandEvent press(wxEVT_BUTTON, ID_LIBRARY_OTHER_FILE);
        dialog->GetEventHandler()->ProcessEvent(press);
    };
    OpenLibrary();

    EXPECT_FALSE(driver.timedOut);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(openEnabled);
    EXPECT_NE(driver.wildcard.find("*.mp3"), std::string::npos);
    EXPECT_NE(driver.wildcard.find("*.wav"), std::string::npos);
    ASSERT_TRUE(WaitForLog(kRunFinished));
    EXPECT_GE(LogIndex(mp3 + " を開きます。"), 0);
    EXPECT_EQ(frame->m_phraseName, "own");
}

} // namespace
