// One dictation check per press of F5 or Enter: a key held down repeats, under X as on the
// learner's desktop, and none of its repeats appends a check; nor do the repeats of an Enter
// that closed a dialog and is still held when the main window has the keyboard again.
#include "WholeProgramFixture.h"

#include <wx/uiaction.h>

#include <algorithm>
#include <functional>

#include "GuiTestUtil.h"
#include "gui/frame/MyFrame.h"

namespace {

class CheckKeysTest : public WholeProgramTest {
protected:
    void SetUp() override {
        WholeProgramTest::SetUp();
        StartUpAndWait();
        frame->StopSound();
        frame->Raise();
        frame->m_decttext->SetFocus();
        PumpEvents(100);
    }
    int Checks() {
        const std::vector<std::string> lines = LogTexts(frame);
        return int(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("正解 ", 0) == 0;
        }));
    }
    // Holds key down until `presses` key-down events (the press and its repeats) have reached
    // the window under `seen`, then lets it go; false when the repeats never came.
    bool Hold(int key, int presses, std::function<int()> seen) {
        wxUIActionSimulator keyboard;
        keyboard.KeyDown(key);
        bool repeated = false;
        for (int waited = 0; waited < 20000 && !repeated; waited += 20) {
            PumpEvents(20);
            repeated = seen() >= presses;
        }
        keyboard.KeyUp(key);
        PumpEvents(100);
        return repeated;
    }
};

// Counts the key-down events of one key that reach a window, before it handles them.
class KeyCounter {
public:
    KeyCounter(wxWindow* window, int key) : m_window(window), m_key(key) {
        m_window->Bind(wxEVT_KEY_DOWN, &KeyCounter::OnKey, this);
    }
    ~KeyCounter() { m_window->Unbind(wxEVT_KEY_DOWN, &KeyCounter::OnKey, this); }
    int count = 0;

private:
    void OnKey(wxKeyEvent& event) {
        count += event.GetKeyCode() == m_key ? 1 : 0;
        event.Skip();
    }
    wxWindow* m_window;
    int m_key;
};

TEST_F(CheckKeysTest, AHeldEnterOrF5ChecksOnce) {
    for (const int key : {int(WXK_RETURN), int(WXK_F5)}) {
        SCOPED_TRACE(key);
        const int before = Checks();
        int downs = 0;
        // The char hook sees every press and repeat, taken or not.
        auto count = [&](wxKeyEvent& event) {
            downs += event.GetKeyCode() == key ? 1 : 0;
            event.Skip();
        };
        frame->Bind(wxEVT_CHAR_HOOK, count);
        ASSERT_TRUE(Hold(key, 6, [&] { return downs; })) << "the key did not repeat";
        frame->Unbind(wxEVT_CHAR_HOOK, count);
        EXPECT_EQ(Checks(), before + 1);
    }
}

// A dialog that closes on the press of Enter, as the sentence list does.
class ClosesOnEnter : public wxDialog {
public:
    explicit ClosesOnEnter(wxWindow* parent) : wxDialog(parent, wxID_ANY, "list") {
        m_list = new wxListBox(this, wxID_ANY);
        m_list->Append("sentence 1");
        m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN && IsModal())
                EndModal(wxID_OK);
            else
                event.Skip();
        });
    }
    wxListBox* m_list;
};

TEST_F(CheckKeysTest, AnEnterThatClosedADialogChecksNothingWhileHeld) {
    const int before = Checks();
    KeyCounter afterwards(frame->m_decttext, WXK_RETURN);
    wxUIActionSimulator keyboard;
    {
        ClosesOnEnter dialog(frame);
        dialog.CallAfter([&] {
            dialog.m_list->SetFocus();
            PumpEvents(100);
            keyboard.KeyDown(WXK_RETURN); // and held
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    frame->m_decttext->SetFocus();
    // The repeats reach the window's char hook only; the line sees none of them.
    int downs = 0;
    auto count = [&](wxKeyEvent& event) {
        downs += event.GetKeyCode() == WXK_RETURN ? 1 : 0;
        event.Skip();
    };
    frame->Bind(wxEVT_CHAR_HOOK, count);
    for (int waited = 0; waited < 20000 && downs < 6; waited += 20)
        PumpEvents(20);
    frame->Unbind(wxEVT_CHAR_HOOK, count);
    keyboard.KeyUp(WXK_RETURN);
    PumpEvents(100);
    EXPECT_GE(downs, 6) << "the key did not repeat";
    EXPECT_EQ(afterwards.count, 0);
    EXPECT_EQ(Checks(), before);
}

} // namespace
