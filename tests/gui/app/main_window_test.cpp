// The main window: controls, sizer behaviour, menus and accelerators, status line.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <functional>

#include "gui/frame/MyFrame.h"
#include "gui/OverviewBar.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { frame = MakeShownFrame(); }
    void TearDown() override { DestroyFrame(frame); }
    MyFrame* frame = nullptr;
};

// One expected child of the main panel: id -1 expects an automatic id, a null label skips the
// label check, and wxDefaultSize skips the size checks.
struct ControlRow {
    const char* className;
    int id;
    const char* label; // UTF-8; nullptr: not checked
    const char* name;
    wxSize minSize;
};

TEST_F(MainWindowTest, ControlsAreCreatedInOrderWithIdsLabelsNamesAndMinimumSizes) {
    const ControlRow rows[] = {
        {"wxStaticBox", -1, "&メインパネル", "groupBox", wxDefaultSize},
        {"wxButton", ID_RELOAD, "&再読込", "button", wxSize(120, 20)},
        {"wxButton", ID_SAVE_BUTTON, "保存", "button", wxSize(120, 36)},
        {"wxTextCtrl", -1, "", "text", wxDefaultSize},
        {"wxTextCtrl", -1, "", "text", wxDefaultSize},
        {"wxChoice", -1, nullptr, "choice", wxDefaultSize},
        {"wxButton", ID_CHECK_DICTATION_BUTTON, "書き取りの確認", "button", wxSize(100, 20)},
        {"wxButton", ID_SHOW_SCRIPT_BUTTON, "スクリプトの表示", "button", wxSize(100, 20)},
        {"wxButton", ID_SHOW_TRANSLATION_BUTTON, "日本語訳の表示", "button", wxSize(100, 20)},
        {"wxButton", ID_HIDE_SCRIPT_BUTTON, "スクリプトの非表示", "button", wxSize(100, 20)},
        {"wxButton", ID_PLAY_BUTTON, "|>", "button", wxSize(80, 20)},
        {"wxButton", ID_STOP_BUTTON, "||", "button", wxSize(80, 20)},
        {"wxStaticBox", -1, "&ログパネル", "groupBox", wxDefaultSize},
        {"wxListBox", -1, nullptr, "listBox", wxSize(500, 50)},
        {"OverviewBar", -1, nullptr, "panel", wxDefaultSize},
        {"myCanvasPanel", -1, nullptr, "panel", wxSize(600, 80)},
        {"myCanvasPanel", -1, nullptr, "panel", wxDefaultSize},
    };
    const wxWindowList& children = frame->m_panel->GetChildren();
    // Equal counts first, so rows[i++] never reads past the table.
    ASSERT_EQ(children.size(), std::size(rows));
    size_t i = 0;
    for (wxWindow* child : children) {
        const ControlRow& row = rows[i++];
        // i has already been incremented, so the trace numbers controls from 1.
        SCOPED_TRACE(testing::Message() << "control " << i);
        // The two application classes are checked with dynamic_cast rather than by name lookup in
        // the wxWidgets class registry.
        if (std::string(row.className) == "myCanvasPanel") {
            EXPECT_NE(dynamic_cast<myCanvasPanel*>(child), nullptr);
        } else if (std::string(row.className) == "OverviewBar") {
            EXPECT_NE(dynamic_cast<OverviewBar*>(child), nullptr);
        } else {
            EXPECT_TRUE(child->IsKindOf(wxClassInfo::FindClass(row.className)));
        }
        if (row.id != -1) {
            EXPECT_EQ(child->GetId(), row.id);
        } else {
            // wxWidgets gives controls created with wxID_ANY negative ids.
            EXPECT_LT(child->GetId(), 0); // an automatic id
        }
        if (row.label) {
            EXPECT_EQ(child->GetLabel().utf8_string(), row.label);
        }
        EXPECT_EQ(child->GetName(), row.name);
        if (row.minSize != wxDefaultSize) {
            // At least the given size, and never less than the label needs.
            EXPECT_GE(child->GetMinSize().x, row.minSize.x);
            EXPECT_GE(child->GetMinSize().y, row.minSize.y);
            // Besides the given minimum, the width must cover what the control reports as its best
            // size, such as its label.
            EXPECT_GE(child->GetMinSize().x, child->GetBestSize().x);
        }
        EXPECT_TRUE(child->IsEnabled());
    }
    // The check line is read-only and the dictation line editable; the mode choice starts on 書き取り
    // at index 0.
    EXPECT_TRUE(frame->m_postext->HasFlag(wxTE_READONLY));
    EXPECT_FALSE(frame->m_decttext->HasFlag(wxTE_READONLY));
    ASSERT_EQ(frame->m_hearingOrDictChoice->GetCount(), 2u);
    EXPECT_EQ(frame->m_hearingOrDictChoice->GetString(0).utf8_string(), "書き取り");
    EXPECT_EQ(frame->m_hearingOrDictChoice->GetString(1).utf8_string(), "聴き取り");
    EXPECT_EQ(frame->m_hearingOrDictChoice->GetSelection(), 0);
    EXPECT_EQ(frame->m_lboxLog->GetCount(), 0u);
}

TEST_F(MainWindowTest, WindowStateAtConstruction) {
    EXPECT_EQ(frame->GetTitle(), "Sorvanta");
    EXPECT_TRUE(frame->GetIcon().IsOk());
    EXPECT_EQ(frame->m_refreshTimer->GetId(), ID_PLAY_TICK_TIMER);
    EXPECT_EQ(frame->m_refreshTimerStreamPlay->GetId(), ID_PLAY_END_TIMER);
    EXPECT_FALSE(frame->m_refreshTimer->IsRunning());
    EXPECT_FALSE(frame->m_refreshTimerStreamPlay->IsRunning());
    // The upper canvas starts with m_noWave at 1 and sends its requests to the frame through
    // IProcMemoListener.
    EXPECT_EQ(frame->m_canvasPanelUp->m_noWave, 1);
    EXPECT_EQ(frame->m_canvasPanelUp->m_memoListener, static_cast<IProcMemoListener*>(frame));
    EXPECT_FALSE(frame->m_scriptShown);

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    // Fields are indexed by the kStatus constants; only the credit field holds text at start.
    EXPECT_EQ(status->GetFieldsCount(), kStatusFieldCount);
    EXPECT_EQ(status->GetName(), "status_line");
    EXPECT_FALSE(status->GetStatusText(kStatusCredit).empty());
    EXPECT_TRUE(status->GetStatusText(kStatusScore).empty());
    EXPECT_TRUE(status->GetStatusText(kStatusPractice).empty());
    EXPECT_TRUE(status->GetStatusText(kStatusReview).empty());
}

TEST_F(MainWindowTest, FocusStartsInTheDictationLine) {
    // Raising and pumping lets the frame be activated so the initial focus can land.
    frame->Raise();
    PumpEvents(100);
    EXPECT_EQ(wxWindow::FindFocus(), frame->m_decttext);
}

TEST_F(MainWindowTest, CannotShrinkBelowFittedSizeAndOnlyLowerCanvasGrowsInHeight) {
    const wxSize fitted = frame->GetSize();
    // The minimum size equals the fitted size, so shrinking by 100 in each direction must be
    // clamped back to it.
    EXPECT_EQ(frame->GetMinSize(), fitted);
    frame->SetSize(fitted.x - 100, fitted.y - 100);
    PumpEvents(100);
    EXPECT_GE(frame->GetSize().x, fitted.x);
    EXPECT_GE(frame->GetSize().y, fitted.y);

    auto sizeOf = [](wxWindow* w) { return w->GetSize(); };
    wxWindow* btnRead = frame->FindWindow(ID_RELOAD);
    wxWindow* btnPlay = frame->FindWindow(ID_PLAY_BUTTON);
    const wxSize up0 = sizeOf(frame->m_canvasPanelUp), low0 = sizeOf(frame->m_canvasPanel);
    const wxSize pos0 = sizeOf(frame->m_postext), dect0 = sizeOf(frame->m_decttext);
    const wxSize read0 = sizeOf(btnRead), play0 = sizeOf(btnPlay), log0 = sizeOf(frame->m_lboxLog);

    // After growing by 200 × 150, only the lower canvas takes the extra height, the four wide
    // controls take all the extra width, and buttons and log list keep their size.
    frame->SetSize(fitted.x + 200, fitted.y + 150);
    PumpEvents(200);

    EXPECT_EQ(sizeOf(frame->m_canvasPanel).y, low0.y + 150);
    EXPECT_EQ(sizeOf(frame->m_canvasPanelUp).y, up0.y);
    EXPECT_EQ(sizeOf(frame->m_postext).y, pos0.y);
    EXPECT_EQ(sizeOf(frame->m_decttext).y, dect0.y);
    EXPECT_EQ(sizeOf(frame->m_lboxLog).y, log0.y);
    const std::vector<wxWindow*> wideOnes = {frame->m_canvasPanel, frame->m_canvasPanelUp,
                                             frame->m_postext, frame->m_decttext};
    for (wxWindow* wide : wideOnes)
        EXPECT_EQ(sizeOf(wide).x, up0.x + 200) << wide->GetName();
    EXPECT_EQ(sizeOf(btnRead), read0);
    EXPECT_EQ(sizeOf(btnPlay), play0);
    EXPECT_EQ(sizeOf(frame->m_lboxLog).x, log0.x);
}

// One expected menu item: menu is the index in the bar, the label includes the tab and accelerator
// text, and accelKey 0 means no accelerator; kind defaults to a normal item.
struct MenuRow {
    int menu;
    const char* label;
    int id;
    const char* help;
    int accelFlags;
    int accelKey;
    wxItemKind kind = wxITEM_NORMAL;
};

// Rows are in item order within each menu, separators included, and serve both the menu check and
// the accelerator test.
const MenuRow kMenuRows[] = {
    {0, "練習帳\tCtrl-O", ID_LIBRARY, "Open a saved phrase or a recording", wxACCEL_CTRL, 'O'},
    {0, "&保存\tAlt-S", ID_SAVE, "Save data", wxACCEL_ALT, 'S'},
    {0, "設定...", ID_SETTINGS, "The phrase site and the maker's page", 0, 0},
    {0, "&終了\tAlt-X", wxID_EXIT, "Quit this program", wxACCEL_ALT, 'X'},
    {1, "&書き取りを確認\tF5", ID_CHECK_DICTATION, "Check Dict Result", wxACCEL_NORMAL, WXK_F5},
    {1, "&スクリプトを表示\tF6", ID_SHOW_SCRIPT, "Show Script", wxACCEL_NORMAL, WXK_F6},
    {1, "&訳を表示\tF7", ID_SHOW_TRANSLATION, "Show TransScript", wxACCEL_NORMAL, WXK_F7},
    {1, "&スクリプトを非表示\tF8", ID_HIDE_SCRIPT, "Hide Script", wxACCEL_NORMAL, WXK_F8},
    {1, "&再生\tF9", ID_PLAY, "Play sound", wxACCEL_NORMAL, WXK_F9},
    {1, "&停止\tF10", ID_STOP, "Stop sound", wxACCEL_NORMAL, WXK_F10},
    {2, "100 %\tCtrl-1", ID_SPEED_100, "Play at 100% speed", wxACCEL_CTRL, '1', wxITEM_RADIO},
    {2, "90 %\tCtrl-2", ID_SPEED_90, "Play at 90% speed", wxACCEL_CTRL, '2', wxITEM_RADIO},
    {2, "75 %\tCtrl-3", ID_SPEED_75, "Play at 75% speed", wxACCEL_CTRL, '3', wxITEM_RADIO},
    {2, "60 %\tCtrl-4", ID_SPEED_60, "Play at 60% speed", wxACCEL_CTRL, '4', wxITEM_RADIO},
    {2, "50 %\tCtrl-5", ID_SPEED_50, "Play at 50% speed", wxACCEL_CTRL, '5', wxITEM_RADIO},
    {2, "ループ再生\tCtrl-L", ID_LOOP_PLAY, "Repeat the play range", wxACCEL_CTRL, 'L',
     wxITEM_CHECK},
    {2, "", wxID_SEPARATOR, "", 0, 0, wxITEM_SEPARATOR},
    {2, "次の語を再生\tAlt-Right", ID_NEXT_WORD, "Play the next word", wxACCEL_ALT, WXK_RIGHT},
    {2, "前の語を再生\tAlt-Left", ID_PREVIOUS_WORD, "Play the word before", wxACCEL_ALT, WXK_LEFT},
    {2, "聞き逃した語を再生\tCtrl-M", ID_MISSED_WORDS, "Play the words the check found missing",
     wxACCEL_CTRL, 'M'},
    {2, "", wxID_SEPARATOR, "", 0, 0, wxITEM_SEPARATOR},
    {2, "次の文\tAlt-Down", ID_NEXT_SENTENCE, "Go to the next sentence", wxACCEL_ALT, WXK_DOWN},
    {2, "前の文\tAlt-Up", ID_PREVIOUS_SENTENCE, "Go to the previous sentence", wxACCEL_ALT, WXK_UP},
    {2, "文の一覧\tCtrl-J", ID_SENTENCE_LIST, "List the sentences", wxACCEL_CTRL, 'J'},
    {2, "", wxID_SEPARATOR, "", 0, 0, wxITEM_SEPARATOR},
    {2, "シャドーイング録音\tCtrl-R", ID_SHADOW_RECORD, "Record yourself repeating the play range",
     wxACCEL_CTRL, 'R'},
    {2, "自分の声を再生\tCtrl-P", ID_PLAY_OWN_VOICE, "Play your last recording", wxACCEL_CTRL, 'P'},
    {2, "お手本と自分を続けて再生\tCtrl-Shift-P", ID_PLAY_MODEL_THEN_OWN,
     "Play the model, then your recording", wxACCEL_CTRL | wxACCEL_SHIFT, 'P'},
    {2, "録音の一覧", ID_SHADOW_TAKES, "List, play and delete your takes", 0, 0},
    {2, "同時に録音", ID_SHADOW_WITH_MODEL, "Record while the model plays (use headphones)", 0, 0,
     wxITEM_CHECK},
    {2, "", wxID_SEPARATOR, "", 0, 0, wxITEM_SEPARATOR},
    {2, "今日の復習\tCtrl-T", ID_REVIEW_TODAY,
     "Practise the phrases due today, the most overdue first", wxACCEL_CTRL, 'T'},
    {3, "元頁の表示", ID_PHRASE_PAGE, "Show src page", 0, 0},
    {3, "開発者頁の表示", ID_MAKER_PAGE, "Show dev page", 0, 0},
    {3, "&Sorvantaについて...", wxID_ABOUT, "Show about dialog", 0, 0},
};

// Maps the accelerator flags of a row to the simulator's modifier flags; wxACCEL_NORMAL and 0 fall
// to the default and send no modifier, as the F5 to F10 rows need.
int ModifiersOf(int accelFlags) {
    switch (accelFlags) {
    case wxACCEL_ALT:
        return wxMOD_ALT;
    case wxACCEL_CTRL:
        return wxMOD_CONTROL;
    case wxACCEL_CTRL | wxACCEL_SHIFT:
        return wxMOD_CONTROL | wxMOD_SHIFT;
    default:
        return wxMOD_NONE;
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsWithIdsHelpStringsAndAccelerators) {
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0).utf8_string(), "&ファイル");
    EXPECT_EQ(bar->GetMenuLabel(1).utf8_string(), "&メモ");
    EXPECT_EQ(bar->GetMenuLabel(2).utf8_string(), "練習");
    EXPECT_EQ(bar->GetMenuLabel(3).utf8_string(), "&ヘルプ");
    // counts[m] is the next position to check in menu m; after the loop it equals the rows listed
    // for that menu.
    size_t counts[4] = {0, 0, 0, 0};
    for (const MenuRow& row : kMenuRows) {
        SCOPED_TRACE(row.label);
        wxMenu* menu = bar->GetMenu(row.menu);
        // FindItemByPosition counts separators too, which is why the separator rows are in the
        // table.
        wxMenuItem* item = menu->FindItemByPosition(counts[row.menu]++);
        EXPECT_EQ(item->GetId(), row.id);
        EXPECT_EQ(item->GetItemLabel().utf8_string(), row.label);
        EXPECT_EQ(item->GetHelp(), row.help);
        EXPECT_EQ(item->GetKind(), row.kind);
        // GetAccel returns a newly allocated entry, or nullptr when there is none; the unique_ptr
        // deletes it.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (row.accelKey == 0) {
            EXPECT_EQ(accel.get(), nullptr);
        } else {
            ASSERT_NE(accel.get(), nullptr);
            EXPECT_EQ(accel->GetFlags(), row.accelFlags);
            EXPECT_EQ(accel->GetKeyCode(), row.accelKey);
        }
    }
    // Matching item counts proves the menus hold no items beyond the table.
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ(bar->GetMenu(m)->GetMenuItemCount(), counts[m]);
    EXPECT_TRUE(bar->IsChecked(ID_SPEED_100)) << "100 % to begin with";
    EXPECT_FALSE(bar->IsChecked(ID_LOOP_PLAY)) << "no loop to begin with";
}

TEST_F(MainWindowTest, AcceleratorKeysReachTheirCommandIds) {
    std::vector<int> reached;
    // Every menu command reaching the frame is recorded, so each key must yield exactly one id.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { reached.push_back(event.GetId()); });
    frame->Raise();
    frame->m_decttext->SetFocus();
    PumpEvents(100);
    wxUIActionSimulator sim;
    for (const MenuRow& row : kMenuRows) {
        if (row.accelKey == 0)
            continue;
        SCOPED_TRACE(row.label);
        reached.clear();
        // Adding 32 turns an ASCII capital into its lowercase letter, e.g. 'O' (79) into 'o'
        // (111); other key codes pass unchanged.
        const int key =
            row.accelKey >= 'A' && row.accelKey <= 'Z' ? row.accelKey + 32 : row.accelKey;
        sim.Char(key, ModifiersOf(row.accelFlags));
        PumpEvents(100);
        // ASSERT ends the loop at the first key that produced no command or more than one.
        ASSERT_EQ(reached.size(), 1u);
        EXPECT_EQ(reached[0], row.id);
    }
}

// The speed and loop items show the state that the menu or the keys chose, and each change
// is logged.
TEST_F(MainWindowTest, PracticeItemsChangeStateFromTheMenuAndTheAccelerators) {
    wxMenuBar* bar = frame->GetMenuBar();
    // The practice menu is found by its label, which has no mnemonic.
    wxMenu* practice = bar->GetMenu(bar->FindMenu(wxS("練習")));
    ASSERT_NE(practice, nullptr);
    frame->Raise();
    frame->m_decttext->SetFocus();
    PumpEvents(100);
    wxUIActionSimulator sim;
    struct Step {
        const char* how;
        std::function<void()> act;
        int speedItem, speed;
        bool loop;
        const char* logged;
    } steps[] = {
        {"menu 50 %", [&] { practice->SendEvent(ID_SPEED_50); }, ID_SPEED_50, 50, false,
         "再生速度を 50% にしました。"},
        {"menu loop", [&] { practice->SendEvent(ID_LOOP_PLAY, 1); }, ID_SPEED_50, 50, true,
         "ループ再生をオンにしました。"},
        {"Ctrl+3", [&] { sim.Char('3', wxMOD_CONTROL); }, ID_SPEED_75, 75, true,
         "再生速度を 75% にしました。"},
        {"Ctrl+L", [&] { sim.Char('l', wxMOD_CONTROL); }, ID_SPEED_75, 75, false,
         "ループ再生をオフにしました。"},
        {"Ctrl+2", [&] { sim.Char('2', wxMOD_CONTROL); }, ID_SPEED_90, 90, false,
         "再生速度を 90% にしました。"},
        {"Ctrl+L again", [&] { sim.Char('l', wxMOD_CONTROL); }, ID_SPEED_90, 90, true,
         "ループ再生をオンにしました。"},
        {"Ctrl+1", [&] { sim.Char('1', wxMOD_CONTROL); }, ID_SPEED_100, 100, true,
         "再生速度を 100% にしました。"},
    };
    // States carry over between steps: the speed radio item stays on its last choice while each
    // loop command toggles it; clearing the log first leaves only this step's message.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        frame->m_lboxLog->Clear();
        step.act();
        PumpEvents(100);
        EXPECT_TRUE(bar->IsChecked(step.speedItem));
        EXPECT_EQ(frame->m_playSpeed, step.speed);
        EXPECT_EQ(bar->IsChecked(ID_LOOP_PLAY), step.loop);
        EXPECT_EQ(frame->m_loopPlay, step.loop);
        // Each change must log exactly one line.
        EXPECT_EQ(LogTexts(frame), std::vector<std::string>{step.logged});
    }
}

TEST_F(MainWindowTest, EnterInTheDictationLineChecksTheDictation) {
    // A script is set directly so the check has something to compare the typed text against.
    frame->m_script = "Take it easy.";
    frame->Raise();
    frame->m_decttext->SetFocus();
    PumpEvents(100);
    wxUIActionSimulator sim;
    sim.Text("take easy");
    PumpEvents(100);
    ASSERT_EQ(frame->m_decttext->GetValue(), "take easy");
    sim.Char(WXK_RETURN);
    PumpEvents(100);
    const wxString checked = frame->m_postext->GetValue();
    EXPECT_FALSE(checked.empty()) << "Enter showed the check";
    // Checking leaves the typed text in the dictation line.
    EXPECT_EQ(frame->m_decttext->GetValue(), "take easy");

    // The check line is cleared, then the same command F5 sends is processed directly; it must
    // produce the same text as Enter.
    frame->m_postext->Clear();
    wxCommandEvent f5(wxEVT_MENU, ID_CHECK_DICTATION);
    frame->GetEventHandler()->ProcessEvent(f5);
    EXPECT_EQ(frame->m_postext->GetValue(), checked) << "as F5 checks";
}

} // namespace

namespace {

// The score field holds its longest text whole, and the help field beside it (where the
// recording's countdown is shown) keeps room for the countdown at the window's first size;
// the credit line takes what is left, and is whole in the bar's tooltip.
TEST_F(MainWindowTest, TheStatusBarFieldsHoldTheirLongestTexts) {
    // A fixed window size makes the field widths measured here repeatable.
    frame->SetSize(1066, 800);
    PumpEvents(100);
    wxStatusBar* status = frame->GetStatusBar();
    const struct {
        int field;
        const wxString text;
    } rows[] = {
        {kStatusScore, wxS("一致度 100 / 100 (抑揚 100, リズム 100, 強さ 100)")},
        {kStatusScore, wxS("正解 999 / 999 語")},
        {kStatusPractice, wxS("速度 75%・ループ")},
        {kStatusReview, wxS("復習 残り 999")},
        {kStatusHelp, wxS("録音中 あと 10.0 秒 (F10 で終了)")},
    };
    // The tooltip holds the whole credit line, which the field may cut short.
    EXPECT_EQ(status->GetToolTipText(), "Sorvanta - (c) the Sorvanta developers");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.utf8_string());
        wxRect rect;
        ASSERT_TRUE(status->GetFieldRect(row.field, rect));
        // The text extent is measured in the status bar's own font, so the field must be at least
        // that wide.
        EXPECT_GE(rect.width, status->GetTextExtent(row.text).x);
    }
}

} // namespace
