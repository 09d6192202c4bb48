// The command table: buttons and menu items reach their operations; the About box; the
// maker's page without a browser.
#include "WholeProgramFixture.h"

#include <wx/modalhook.h>

#include <cstdlib>
#include <filesystem>

#include "gui/frame/MyFrame.h"
#include "gui/canvas/myCanvasPanel.h"
#include "GuiTestUtil.h"
#include "gui/ShiftJisText.h"
#include "platform/SoundPlayer.h"
#include "platform/Settings.h"

namespace {

// Answers every modal dialog with OK at once and keeps what it showed.
class DialogCatcher : public wxModalDialogHook {
public:
    // The hook is active only while the catcher lives, so each test scopes it to the dialogs it
    // means to answer.
    DialogCatcher() { Register(); }
    ~DialogCatcher() override { Unregister(); }
    // Returning anything but wxID_NONE keeps the dialog from showing and makes ShowModal return
    // that value, so no test blocks on a dialog. The message is kept only for message boxes and
    // stays empty otherwise.
    int Enter(wxDialog* dialog) override {
        ++count;
        title = dialog->GetTitle().utf8_string();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            message = box->GetMessage().utf8_string();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    int count = 0;
    std::string title, message;
};

class CommandsTest : public WholeProgramTest {
protected:
    // ProcessEvent handles the command synchronously, so its effects can be checked as soon as
    // Send returns.
    void Send(wxEventType type, int id) {
        wxCommandEvent event(type, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    std::string Shown() { return frame->m_postext->GetValue().utf8_string(); }
};

TEST_F(CommandsTest, ScriptPlayAndStopCommandsFromButtonsAndMenus) {
    StartUpAndWait();
    frame->StopSound();
    const std::string script = FromShiftJis(frame->m_script).utf8_string();
    const std::string translation = FromShiftJis(frame->m_translation).utf8_string();

    // The rows run in order, and each one's expected text and flag hold after the rows before it,
    // so every step changes what is shown.
    struct Row {
        wxEventType type;
        int id;
        std::string shown;
        bool scriptShown;
    } rows[] = {
        {wxEVT_BUTTON, ID_SHOW_SCRIPT_BUTTON, script, true},
        {wxEVT_MENU, ID_HIDE_SCRIPT, "", false},
        {wxEVT_BUTTON, ID_SHOW_TRANSLATION_BUTTON, translation, true},
        {wxEVT_BUTTON, ID_HIDE_SCRIPT_BUTTON, "", false},
        {wxEVT_MENU, ID_SHOW_TRANSLATION, translation, true},
        {wxEVT_MENU, ID_SHOW_SCRIPT, script, true},
    };
    for (const Row& row : rows) {
        Send(row.type, row.id);
        EXPECT_EQ(Shown(), row.shown) << row.id;
        EXPECT_EQ(frame->m_scriptShown, row.scriptShown) << row.id;
    }
    // The canvas request shows the script without touching the flag.
    Send(wxEVT_MENU, ID_HIDE_SCRIPT);
    // Called directly, as the canvas does, rather than through a command id.
    frame->ProcShowScript();
    EXPECT_EQ(Shown(), script);
    EXPECT_FALSE(frame->m_scriptShown);

    // Each pair plays and then stops, once through the buttons and once through the menu.
    for (auto [type, play, stop] : {std::tuple{wxEVT_BUTTON, ID_PLAY_BUTTON, ID_STOP_BUTTON},
                                    std::tuple{wxEVT_MENU, ID_PLAY, ID_STOP}}) {
        Send(type, play);
        EXPECT_TRUE(frame->m_refreshTimer->IsRunning()) << play;
        EXPECT_TRUE(SoundPlayer::IsPlaying()) << play;
        Send(type, stop);
        EXPECT_FALSE(frame->m_refreshTimer->IsRunning()) << stop;
        EXPECT_FALSE(SoundPlayer::IsPlaying()) << stop;
    }

    // ChangeValue sets the typed text without a text-changed event; typing the script exactly
    // makes a visible change in the shown line the only sign that the check ran.
    frame->m_decttext->ChangeValue(wxString::FromUTF8(script));
    Send(wxEVT_BUTTON, ID_CHECK_DICTATION_BUTTON);
    EXPECT_NE(Shown(), script) << "the check shows its result";
}

TEST_F(CommandsTest, SaveFromTheButtonAndTheMenu) {
    StartUpAndWait();
    const std::string base = frame->m_phraseName.utf8_string();
    ASSERT_FALSE(base.empty());
    Send(wxEVT_BUTTON, ID_SAVE_BUTTON);
    EXPECT_TRUE(folder.Exists(base + ".wav"));
    EXPECT_TRUE(folder.Exists(base + ".ScrTrn"));
    // Only the .wav is removed, so the menu save is checked on the file it must recreate.
    std::filesystem::remove(folder.File(base + ".wav"));
    Send(wxEVT_MENU, ID_SAVE);
    EXPECT_TRUE(folder.Exists(base + ".wav"));
}

TEST_F(CommandsTest, AfterAFetchWhoseRecordingCannotBeDecodedNothingIsSaved) {
    StartUpAndWait();
    const std::string base = frame->m_phraseName.utf8_string();
    // The next fetch gets a recording that cannot be decoded; today.wav is then overwritten with a
    // few bytes, and the save must refuse both files.
    site->SetFault(SiteFault::notMp3);
    Send(wxEVT_BUTTON, ID_RELOAD);
    PumpEvents(100);
    ASSERT_TRUE(LogHas(frame, "音声ファイルのデコードができませんでした"));
    folder.Write("today.wav", "RIFF part of the new phrase"); // as a decoder cut short leaves it

    Send(wxEVT_BUTTON, ID_SAVE_BUTTON);
    EXPECT_FALSE(folder.Exists(base + ".wav"));
    EXPECT_FALSE(folder.Exists(base + ".ScrTrn"));
    EXPECT_TRUE(LogHas(frame, " save failed."));
}

TEST_F(CommandsTest, AboutShowsTheSystemDescription) {
    DialogCatcher catcher;
    Send(wxEVT_MENU, wxID_ABOUT);
    EXPECT_EQ(catcher.count, 1);
    EXPECT_EQ(catcher.title, "About Sound Spectrogram with wideband phase restoration");
    const std::string expected = "Welcome to Sorvanta Ver. 2.0 ! \n\nThis is the application of "
                                 "wideband phase restoration.\nrunning under " +
                                 wxGetOsDescription().utf8_string() + ".";
    EXPECT_EQ(catcher.message, expected);
}

TEST_F(CommandsTest, MakerPageWithoutABrowserLogsTheFailure) {
    const std::string emptyDir = folder.File("no-tools");
    std::filesystem::create_directory(emptyDir);
    // getenv returns null when PATH is unset, hence the fallback to an empty string for the
    // restore.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", emptyDir.c_str(), 1);
    // With PATH pointing at an empty folder and BROWSER unset, no browser can be found, and the
    // failure reaches the log.
    unsetenv("BROWSER");
    Send(wxEVT_MENU, ID_MAKER_PAGE);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(LogHas(frame, "Failed to open URL \"" + MakerUrl() + "\""));
}

TEST_F(CommandsTest, QuitClosesTheWindow) {
    Send(wxEVT_MENU, wxID_EXIT);
    PumpEvents(100);
    // Closing may either schedule the window for destruction or leave no top window at all; frame
    // is cleared so TearDown does not destroy it a second time.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame) || !wxTheApp->GetTopWindow());
    frame = nullptr;
}

} // namespace
