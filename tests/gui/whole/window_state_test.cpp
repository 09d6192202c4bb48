// The main window's size between runs: about two thirds of the screen at the first start,
// with both pictures drawn for it; the size of the last run afterwards, never below the
// minimum. Each test keeps its state file in a folder of its own (XDG_CONFIG_HOME).
#include "WholeProgramFixture.h"

#include <wx/config.h>
#include <wx/display.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gui/MyApp.h"
#include "gui/WindowState.h"
#include "gui/canvas/myCanvasPanel.h"
#include "gui/frame/MyFrame.h"
#include "GuiTestUtil.h"

namespace {

class WindowStateTest : public WholeProgramTest {
protected:
    void SetUp() override {
        WholeProgramTest::SetUp();
        // The fixture's frame is destroyed so that each test opens its own through OpenWindow, and
        // XDG_CONFIG_HOME is pointed into the test's folder before any window restores its state,
        // so the state file is read and written only there.
        DestroyFrame(frame); // the program's own order: restore, then show
        frame = nullptr;
        configHome = folder.File("config");
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    void TearDown() override {
        WholeProgramTest::TearDown();
        // Taking the global config object out and deleting it writes its contents to the file;
        // resetting it to null makes the next test start from its own XDG_CONFIG_HOME instead of
        // this one's.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    // Restores the saved state before showing the window, then pumps 100 ms of events so that the
    // resize settles before a test reads any size.
    MyFrame* OpenWindow() {
        MyFrame* window = new MyFrame("Sorvanta", wxGetApp().m_runLock);
        RestoreWindowState(window);
        window->Show(true);
        PumpEvents(100);
        return window;
    }
    // The path follows from XDG_CONFIG_HOME, so a test can write a state of its own there before
    // opening the window, or check that one was written.
    std::string StateFile() const { return configHome + "/sorvanta/sorvanta.conf"; }
    std::string configHome;
};

TEST_F(WindowStateTest, FirstStartOpensAtTwoThirdsOfTheScreenWithBothPicturesDrawnForIt) {
    frame = OpenWindow();
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize size = frame->GetSize();
    // A 2 px tolerance on each side; on a 1920-pixel-wide client area the expected width is 1280.
    EXPECT_NEAR(size.x, area.width * 2 / 3, 2);
    EXPECT_NEAR(size.y, area.height * 2 / 3, 2);
    // If the screen were too small, the size would come from the minimum and would prove nothing
    // about the two-thirds rule.
    ASSERT_GT(size.x, frame->GetMinSize().x) << "a screen larger than the minimum";

    StartUpAndWait();
    // A bitmap the size of its panel's client area shows that both pictures were drawn for the
    // window's final size, not for an earlier one.
    for (myCanvasPanel* canvas : {frame->m_canvasPanelUp, frame->m_canvasPanel}) {
        ASSERT_NE(canvas->m_camvasBitmap, nullptr);
        EXPECT_EQ(canvas->m_camvasBitmap->GetSize(), canvas->GetClientSize());
    }
    EXPECT_GT(frame->m_canvasPanel->GetClientSize().y, 200);
}

TEST_F(WindowStateTest, TheSizeOfTheLastRunComesBack) {
    frame = OpenWindow();
    // The minimum plus a margin, so the minimum does not clamp the chosen size.
    const wxSize chosen = frame->GetMinSize() + wxSize(150, 100);
    frame->SetSize(chosen);
    PumpEvents(100);
    ASSERT_EQ(frame->GetSize(), chosen);
    DestroyFrame(frame);
    frame = nullptr;
    delete wxConfigBase::Set(nullptr); // as at the program's exit: the file is written
    EXPECT_TRUE(std::filesystem::exists(StateFile()));

    frame = OpenWindow();
    EXPECT_EQ(frame->GetSize(), chosen);
}

TEST_F(WindowStateTest, ASavedSizeBelowTheMinimumOpensAtTheMinimum) {
    std::filesystem::create_directories(configHome + "/sorvanta");
    // A 100×80 window in the persistence format, below any minimum the window can have, so a size
    // at the minimum shows it was clamped.
    std::ofstream(StateFile()) << "[Persistent_Options/Window/frame]\n"
                                  "x=10\ny=10\nw=100\nh=80\nMaximized=0\nIconized=0\n";
    frame = OpenWindow();
    EXPECT_GE(frame->GetSize().x, frame->GetMinSize().x);
    EXPECT_GE(frame->GetSize().y, frame->GetMinSize().y);
    EXPECT_LT(frame->GetSize().x, wxDisplay(0u).GetClientArea().width * 2 / 3)
        << "the saved state was read, not the first start's";
}

TEST_F(WindowStateTest, AStateSavedOnALargerScreenIsBroughtOntoThisOne) {
    std::filesystem::create_directories(configHome + "/sorvanta");
    // A position and size beyond the screen; the window must end up wholly inside display 0's
    // client area, moved and shrunk as needed.
    std::ofstream(StateFile()) << "[Persistent_Options/Window/frame]\n"
                                  "x=3000\ny=2500\nw=5000\nh=4000\nMaximized=0\nIconized=0\n";
    frame = OpenWindow();
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(area.Contains(frame->GetRect()))
        << frame->GetRect().x << "," << frame->GetRect().y << " " << frame->GetRect().width << "x"
        << frame->GetRect().height;
}

TEST_F(WindowStateTest, AStateFolderThatCannotBeMadeIsLoggedAndTheWindowStillOpens) {
    // A file where the config folder should be means the state folder cannot be created.
    std::ofstream(configHome) << "a file where the folder would be";
    frame = OpenWindow();
    EXPECT_NEAR(frame->GetSize().x, wxDisplay(0u).GetClientArea().width * 2 / 3, 2);
    int logged = 0;
    for (const std::string& line : LogTexts(frame))
        logged += line.rfind("ウィンドウの大きさを保存できません。", 0) == 0;
    // Exactly one line: the failure is reported once, not at every attempt to save.
    EXPECT_EQ(logged, 1);
}

} // namespace
