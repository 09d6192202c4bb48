// The practice list: "練習帳" lists the complete pairs of the program folder, due ones first,
// with their full names, the next review, both scores, the reviews and the translation, sorts
// them and charts the selected one's progress; Enter opens the chosen phrase;
// "その他のファイル…" opens any recording.
#include "OwnMaterialFixture.h"

#include <utime.h>

#include <functional>

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include "core/phrase/ShiftJis.h"
#include "gui/LibraryDialog.h"
#include "gui/ProgressChart.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "ModalDialogDriver.h"
#include "HistoryLines.h"

namespace {

// Lets the library dialog show, runs onShown inside its modal loop, and answers the file
// dialog of "その他のファイル…" with filePath (or Cancel when empty).
class LibraryDriver : public ModalDialogDriver<LibraryDialog> {
public:
    int EnterOther(wxDialog* dialog) override {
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

    std::string filePath;
    std::string wildcard;

private:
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

std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows, int column) {
    std::vector<std::string> cells;
    for (const auto& row : rows)
        cells.push_back(row.at(column));
    return cells;
}

int PixelsOf(const wxImage& image, const wxColour& colour) {
    if (!image.IsOk())
        return 0;
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}

// What the screen shows of window's client area.
wxImage OnScreen(wxWindow* window) {
    const wxRect area(window->GetScreenPosition(), window->GetClientSize());
    wxBitmap shot(area.GetSize());
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return shot.ConvertToImage();
}

// The screen once colour shows in window, or after five seconds: waits for the first paint.
wxImage OnScreenWith(wxWindow* window, const wxColour& colour) {
    wxImage image;
    for (int waited = 0; waited < 5000 && PixelsOf(image, colour) == 0; waited += 50) {
        PumpEvents(50);
        image = OnScreen(window);
    }
    return image;
}

// What the chart draws now. (The screen is read once only: a second read of the screen
// through cairo may return the first one's picture.)
wxImage Drawn(ProgressChart* chart) {
    wxBitmap picture(chart->GetClientSize());
    {
        wxMemoryDC memory(picture);
        chart->Draw(memory);
    }
    return picture.ConvertToImage();
}

long SelectedRow(LibraryDialog* dialog) {
    return dialog->m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void Select(LibraryDialog* dialog, long row) {
    dialog->m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

class LibraryDialogTest : public OwnMaterialTest {
protected:
    void Saved(const std::string& name, const std::string& scrTrn, time_t when = 1765600000) {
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

TEST_F(LibraryDialogTest, ListsCompletePairsDueFirstAndEnterOpensTheChosenOne) {
    const std::string longName = "a phrase saved under a name much longer than its column was";
    Saved("older", Utf8ToShiftJis("The older phrase.\r\n古い方。\r\n0\r\n"), 1765600000);
    Saved(longName, Utf8ToShiftJis("The newer phrase.\r\n新しい方。\r\n0\r\n"), 1765700000);
    folder.Write("half.wav", Read(SpeechWav()));
    folder.Write("orphan.ScrTrn", "no recording\r\n\r\n0\r\n");
    Saved("broken", std::string("\0\1\2", 3), 1765800000);
    // older: one day three days ago, graded by its weakest (1 of 4: again), due the day after;
    // the long name: good yesterday, due today.
    folder.Write("history.tsv", Line(DaysAgo(3, "20:00:00"), "older", 1, 4, "dictation") +
                                    Line(DaysAgo(1), longName, 90, 100, "shadowing") +
                                    "not a line of the history\n" +
                                    Line(DaysAgo(3, "21:00:00"), "older", 3, 4, "dictation") +
                                    Line(DaysAgo(3, "21:10:00"), "older", 70, 100, "shadowing") +
                                    Line(DaysAgo(3, "21:20:00"), "older", 85, 100, "shadowing"));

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
        Select(dialog, 1);
        dialog->Raise();
        dialog->m_list->SetFocus();
        PumpEvents(200);
        wxUIActionSimulator().Char(WXK_RETURN);
    };
    OpenLibrary();
    EXPECT_FALSE(driver.timedOut);

    // The translation, not the script: the script is what the dictation asks for.
    const std::vector<std::vector<std::string>> expected = {
        // older's four lines of one day are one review
        {MonthDay(-2) + "（2日遅れ）", "older", "75%（最高 75%）", "85%（最高 85%）", "1",
         "古い方。"},
        {"今日", longName, "-", "90%（最高 90%）", "1", "新しい方。"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_GE(nameColumnWidth, nameWidth); // the whole name shows
    ASSERT_TRUE(WaitForLog(kRunFinished));
    EXPECT_GE(LogIndex(folder.File(longName + ".wav") + " を開きます。"), 0);
    EXPECT_GE(LogIndex("スクリプト:The newer phrase. found."), 0);
    EXPECT_EQ(frame->m_phraseName, longName);
    const std::string skipped =
        folder.File("history.tsv") + " の形の合わない 1 行を読み飛ばしました。";
    EXPECT_GE(LogIndex(skipped), 0);

    // Reported once; closing the dialog opens nothing.
    const int mark = int(LogTexts(frame).size());
    driver.onShown = [](LibraryDialog* dialog) { dialog->EndModal(wxID_CANCEL); };
    OpenLibrary();
    EXPECT_EQ(LogIndex(skipped, mark), -1);
    EXPECT_EQ(LogMatchIndex(frame, std::regex(".* を開きます。"), mark), -1);
}

// A month of practice: the three orders, and the chart of the selected phrase's scores (a
// dictation and a shadowing line) beside the reviews per day, on the screen.
TEST_F(LibraryDialogTest, SortsByDueWeaknessOrNameAndChartsTheSelectedPhrase) {
    for (const char* name : {"apple", "banana", "cherry"})
        Saved(name, Utf8ToShiftJis(std::string(name) + ".\r\n訳。\r\n0\r\n"));
    std::string history;
    for (int day = 30; day >= 2; day -= 4) // apple: both exercises, every fourth day
        history += Line(DaysAgo(day), "apple", 2 + day % 3, 4, "dictation") +
                   Line(DaysAgo(day, "20:05:00"), "apple", 100 - day, 100, "shadowing");
    history += Line(DaysAgo(20), "banana", 40, 100, "shadowing") + // due 19 days ago
               Line(DaysAgo(1), "cherry", 1, 5, "dictation");      // due today
    folder.Write("history.tsv", history);

    std::vector<std::string> byDue, byWeakness, byName;
    int dictationBefore = -1, shadowingBefore = -1, bars = -1;
    int dictationAfter = -1, shadowingAfter = -1;
    std::vector<std::string> scoreDates, reviewDates;
    driver.onShown = [&](LibraryDialog* dialog) {
        auto sortBy = [&](int order) {
            dialog->m_sort->SetSelection(order);
            wxCommandEvent choice(wxEVT_CHOICE, ID_LIBRARY_SORT);
            choice.SetInt(order);
            dialog->m_sort->GetEventHandler()->ProcessEvent(choice);
            return Column(Rows(dialog), LibraryDialog::kNameColumn);
        };
        byDue = Column(Rows(dialog), LibraryDialog::kNameColumn);
        byWeakness = sortBy(kOrderByWeakness);
        byName = sortBy(kOrderByName); // apple on top, selected
        dialog->Raise();
        const wxImage shown = OnScreenWith(dialog->m_chart, ProgressChart::kBarColour);
        dictationBefore = PixelsOf(shown, ProgressChart::kDictationColour);
        shadowingBefore = PixelsOf(shown, ProgressChart::kShadowingColour);
        bars = PixelsOf(shown, ProgressChart::kBarColour);
        dialog->m_list->SetFocus();
        PumpEvents(100);
        wxUIActionSimulator().Char(WXK_DOWN); // banana: shadowing only
        for (int waited = 0; waited < 5000 && SelectedRow(dialog) != 1; waited += 50)
            PumpEvents(50);
        const wxImage drawn = Drawn(dialog->m_chart);
        dictationAfter = PixelsOf(drawn, ProgressChart::kDictationColour);
        shadowingAfter = PixelsOf(drawn, ProgressChart::kShadowingColour);
        scoreDates = dialog->m_chart->m_scoreDates;
        reviewDates = dialog->m_chart->m_reviewDates;
        dialog->EndModal(wxID_CANCEL);
    };
    OpenLibrary();
    EXPECT_FALSE(driver.timedOut);

    // apple lapsed 6 days ago and passed 2 days ago: due the day after, yesterday.
    EXPECT_EQ(byDue, (std::vector<std::string>{"banana", "apple", "cherry"}));
    // lowest last score: cherry 20 %, banana 40 %, apple 98 % (its shadowing)
    EXPECT_EQ(byWeakness, (std::vector<std::string>{"cherry", "banana", "apple"}));
    EXPECT_EQ(byName, (std::vector<std::string>{"apple", "banana", "cherry"}));
    EXPECT_GT(dictationBefore, 50);
    EXPECT_GT(shadowingBefore, 50);
    EXPECT_GT(bars, 100);
    EXPECT_EQ(dictationAfter, 0);
    EXPECT_GT(shadowingAfter, 10);
    // The axes carry dates: banana's one day; the 30 days from 29 days ago to today.
    auto monthDay = [](int daysAgo) {
        const wxDateTime day = wxDateTime::Today() - wxDateSpan::Days(daysAgo);
        return wxString::Format("%d/%d", int(day.GetMonth()) + 1, day.GetDay()).utf8_string();
    };
    EXPECT_EQ(scoreDates, (std::vector<std::string>{monthDay(20)}));
    ASSERT_GE(reviewDates.size(), 2u);
    EXPECT_EQ(reviewDates.front(), monthDay(29));
    EXPECT_EQ(reviewDates.back(), monthDay(0));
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
