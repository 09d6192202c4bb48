// The log panel: time stamps, prefixes, literal outside text, trace, scrolling, stderr.
#include <gtest/gtest.h>

#include <regex>

#include "gui/LboxLogger.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

class LogPanelTest : public testing::Test {
protected:
    void SetUp() override {
        // The target is saved before the frame is made so TearDown can check that destroying the
        // frame restores it.
        previous = wxLog::GetActiveTarget();
        frame = MakeShownFrame();
    }
    void TearDown() override {
        DestroyFrame(frame);
        EXPECT_EQ(wxLog::GetActiveTarget(), previous); // the old target is back
    }
    wxString Line(unsigned i) { return frame->m_lboxLog->GetString(i); }
    wxLog* previous = nullptr;
    MyFrame* frame = nullptr;
};

TEST_F(LogPanelTest, LinesCarryTheTimeOfWritingAndLevelPrefixes) {
    const wxString before = wxDateTime::Now().Format("%H:%M:%S");
    wxLogMessage(wxS("データを再描画しました。"));
    wxLogError("Can't create thread!");
    wxLogWarning("careful");
    const wxString after = wxDateTime::Now().Format("%H:%M:%S");
    ASSERT_EQ(frame->m_lboxLog->GetCount(), 3u);

    const std::regex stamp("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]: ");
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_search(Line(i).utf8_string(), stamp)) << Line(i);
    // The first eight characters are the HH:MM:SS stamp; Mid(10) also skips the ": " after it.
    const wxString time = Line(0).Left(8);
    EXPECT_TRUE(time == before || time == after) << time;
    EXPECT_EQ(Line(0).Mid(10).utf8_string(), "データを再描画しました。");
    EXPECT_EQ(Line(1).Mid(10), "Error: Can't create thread!");
    EXPECT_EQ(Line(2).Mid(10), "Warning: careful");
}

TEST_F(LogPanelTest, OutsideTextIsShownLiterally) {
    // The path holds printf specifiers; passed as an argument to %s it must come out unchanged,
    // not expanded.
    const wxString path = "/tmp/100%d%s/today.wav";
    wxLogMessage(wxS("%s を読み込みます。"), path);
    ASSERT_EQ(frame->m_lboxLog->GetCount(), 1u);
    EXPECT_EQ(Line(0).Mid(10), path + wxS(" を読み込みます。"));
}

TEST_F(LogPanelTest, TraceMessagesAreNotShown) {
    wxLog::AddTraceMask("sorvanta-test");
    wxLogTrace("sorvanta-test", "hidden");
    wxLog::RemoveTraceMask("sorvanta-test");
    EXPECT_EQ(frame->m_lboxLog->GetCount(), 0u);
}

TEST_F(LogPanelTest, NewestLineIsScrolledIntoView) {
    for (int i = 0; i < 60; ++i)
        wxLogMessage("line %d", i);
    PumpEvents(100);
    ASSERT_EQ(frame->m_lboxLog->GetCount(), 60u);
    // With 60 lines, a top item above 50 means the list scrolled to its end.
    EXPECT_GT(frame->m_lboxLog->GetTopItem(), 50);
    EXPECT_EQ(Line(0).Mid(10), "line 0"); // earlier lines stay
}

} // namespace
