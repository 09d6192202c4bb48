// Showing and hiding the script and the translation, and the dictation check, through the
// buttons and the canvases' requests; Shift_JIS members shown as Unicode.
#include <gtest/gtest.h>

#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"
#include "core/phrase/ShiftJis.h"

namespace {

// Members are set in Shift_JIS, while Shown reads the text box back as UTF-8. Comparing with UTF-8
// literals therefore checks the conversion as well.
class ScriptDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        frame = MakeShownFrame();
        frame->m_script = Utf8ToShiftJis("Let’s call it a day &amp; go.");
        frame->m_translation = Utf8ToShiftJis("今日はここまで。");
    }
    void TearDown() override { DestroyFrame(frame); }
    void Press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        frame->ProcessWindowEvent(event);
    }
    std::string Shown() const { return frame->m_postext->GetValue().utf8_string(); }
    MyFrame* frame = nullptr;
};

// The show buttons for the script and the translation set the flag, and only the hide button
// clears it.
TEST_F(ScriptDisplayTest, ButtonsShowAndHideAndSetTheShownFlag) {
    Press(ID_SHOW_SCRIPT_BUTTON);
    EXPECT_EQ(Shown(), "Let’s call it a day &amp; go.");
    EXPECT_TRUE(frame->m_scriptShown);
    Press(ID_SHOW_TRANSLATION_BUTTON);
    EXPECT_EQ(Shown(), "今日はここまで。");
    EXPECT_TRUE(frame->m_scriptShown);
    Press(ID_HIDE_SCRIPT_BUTTON);
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(frame->m_scriptShown);
}

// The Proc calls change the text but never the flag, whichever way it was set.
TEST_F(ScriptDisplayTest, CanvasRequestsLeaveTheShownFlagAlone) {
    frame->m_scriptShown = true;
    frame->ProcHideScript();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(frame->m_scriptShown);
    frame->m_scriptShown = false;
    frame->ProcShowTranslation();
    EXPECT_EQ(Shown(), "今日はここまで。");
    frame->ProcShowScript();
    EXPECT_EQ(Shown(), "Let’s call it a day &amp; go.");
    EXPECT_FALSE(frame->m_scriptShown);
}

// Of the seven words, the three dictated ones stay, ignoring case and commas ("and" matches
// "&amp;"). Each of the others becomes one dash per character, so "call" becomes "----".
TEST_F(ScriptDisplayTest, TheCheckMasksUndictatedWordsAndClearsTheShownFlag) {
    frame->m_scriptShown = true;
    frame->m_decttext->SetValue(wxString::FromUTF8("DAY  let's, and"));
    Press(ID_CHECK_DICTATION_BUTTON);
    EXPECT_EQ(Shown(), " let’s ---- -- - day &amp; --- ");
    EXPECT_FALSE(frame->m_scriptShown);
    EXPECT_TRUE(LogHas(frame, "正解 3 / 7 語"));
}

// With an empty script, the check leaves the shown translation and the flag untouched.
TEST_F(ScriptDisplayTest, TheCheckWithAnEmptyScriptChangesNothing) {
    frame->ShowTranslation();
    frame->m_scriptShown = true;
    frame->m_script.clear();
    frame->m_decttext->SetValue("anything");
    frame->ProcCheckDictation();
    EXPECT_EQ(Shown(), "今日はここまで。");
    EXPECT_TRUE(frame->m_scriptShown);
}

} // namespace
