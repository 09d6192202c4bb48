// One dictation check per press of F5 or Enter: a key held down repeats, under X as on the
// learner's desktop, and none of its repeats appends a check.
#include "WholeProgramFixture.h"

#include <wx/eventfilter.h>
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

// Counts every press and repeat of one key, wherever it goes and whether or not it is
// handled: a filter added after the window's own sees the events first.
class KeyPresses : public wxEventFilter {
public:
    explicit KeyPresses(int key) : m_key(key) { wxEvtHandler::AddFilter(this); }
    ~KeyPresses() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_CHAR_HOOK &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == m_key)
            ++count;
        return Event_Skip;
    }
    int count = 0;

private:
    int m_key;
};

TEST_F(CheckKeysTest, AHeldEnterOrF5ChecksOnce) {
    for (const int key : {int(WXK_RETURN), int(WXK_F5)}) {
        SCOPED_TRACE(key);
        const int before = Checks();
        KeyPresses presses(key);
        ASSERT_TRUE(Hold(key, 6, [&] { return presses.count; })) << "the key did not repeat";
        EXPECT_EQ(Checks(), before + 1);
    }
}

} // namespace
