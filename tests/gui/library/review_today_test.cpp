// "今日の復習": the most overdue saved phrase opens; after its exercise the result stays until
// Enter or Ctrl+T brings the next; the status bar counts what is left, and the end says when
// the next review is.
#include "OwnMaterialFixture.h"

#include "core/phrase/ShiftJis.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "HistoryLines.h"

namespace {

class ReviewTodayTest : public OwnMaterialTest {
protected:
    void Saved(const std::string& name, const std::string& script) {
        folder.Write(name + ".wav", Read(SpeechWav()));
        folder.Write(name + ".ScrTrn", Utf8ToShiftJis(script + "\r\n訳。\r\n0\r\n"));
    }
    std::string ReviewsLeft() const {
        return frame->GetStatusBar()->GetStatusText(kStatusReview).utf8_string();
    }
    // Waits until name's recording has been opened (from log line from on) and analysed.
    bool Opened(const std::string& name, int from) {
        if (!WaitForLog(folder.File(name + ".wav") + " を開きます。", 30000, from))
            return false;
        return WaitForLog(kRunFinished, 30000,
                          LogIndex(folder.File(name + ".wav") + " を開きます。", from));
    }
    void Dictate(const std::string& text) {
        frame->m_decttext->SetValue(wxString::FromUTF8(text));
        Press(ID_CHECK_DICTATION_BUTTON);
    }
    void EnterInDictationLine() {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, frame->m_decttext->GetId());
        enter.SetEventObject(frame->m_decttext);
        frame->m_decttext->GetEventHandler()->ProcessEvent(enter);
    }
};

TEST_F(ReviewTodayTest, TheMostOverdueFirstThenAfterEachExerciseTheNextUntilNoneIsLeft) {
    Saved("first", "One two three.");
    Saved("second", "Four five six.");
    Saved("later", "Seven eight nine.");
    Press(ID_REVIEW_TODAY, wxEVT_MENU); // no history yet
    EXPECT_EQ(LogTexts(frame).back(), "今日の復習はありません。");

    folder.Write("history.tsv",
                 Line(DaysAgo(3), "second", 5, 5, "dictation") +     // due 2 days ago
                     Line(DaysAgo(11), "first", 5, 5, "dictation") + // due 10 days ago
                     Line(DaysAgo(25), "gone", 1, 5, "dictation") +  // no recording left
                     Line(DaysAgo(7), "later", 5, 5, "dictation") +
                     Line(DaysAgo(1), "later", 5, 5, "dictation")); // due in 5 days
    int from = int(LogTexts(frame).size());
    Press(ID_REVIEW_TODAY, wxEVT_MENU);
    ASSERT_TRUE(Opened("first", from));
    EXPECT_EQ(frame->m_phraseName, "first");
    EXPECT_EQ(ReviewsLeft(), "復習 残り 2");

    // The checked result stays until Enter in the dictation line.
    Dictate("One two three.");
    const wxString checked = frame->m_postext->GetValue();
    EXPECT_FALSE(checked.empty());
    PumpEvents();
    EXPECT_EQ(frame->m_phraseName, "first");
    EXPECT_EQ(frame->m_postext->GetValue(), checked);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(kStatusScore), wxS("正解 3 / 3 語"));
    EXPECT_TRUE(LogHas(frame, "Enter か Ctrl+T で次の復習に進みます。"));
    from = int(LogTexts(frame).size());
    EnterInDictationLine();
    ASSERT_TRUE(Opened("second", from));
    EXPECT_EQ(frame->m_phraseName, "second");
    EXPECT_EQ(ReviewsLeft(), "復習 残り 1");
    EXPECT_EQ(frame->m_decttext->GetValue(), ""); // the last answer was the first phrase's

    // Both passed today for the second time: due in 6 days; "later" comes first. Ctrl+T
    // moves on as Enter does.
    Dictate("Four five six.");
    PumpEvents();
    EXPECT_EQ(frame->m_phraseName, "second");
    from = int(LogTexts(frame).size());
    Press(ID_REVIEW_TODAY, wxEVT_MENU);
    const std::string none = "今日の復習はありません。次は" + MonthDay(5) + "です。";
    ASSERT_TRUE(WaitForLog(none, 30000, from));
    EXPECT_EQ(ReviewsLeft(), "");
    EXPECT_EQ(frame->m_phraseName, "second");

    // The history holds the two reviews; the command asked again finds nothing due.
    EXPECT_NE(folder.Read("history.tsv").find("\tfirst\t3\t3\tdictation\n"), std::string::npos);
    EXPECT_NE(folder.Read("history.tsv").find("\tsecond\t3\t3\tdictation\n"), std::string::npos);
    Press(ID_REVIEW_TODAY, wxEVT_MENU);
    EXPECT_EQ(LogTexts(frame).back(), none);
}

} // namespace
