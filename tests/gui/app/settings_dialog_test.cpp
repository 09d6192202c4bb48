// "設定": the hosts and the maker's page saved in the state file and shown again; a value that
// is not an http or https host is refused with its line and nothing is saved.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../../core/library/TempFolder.h"
#include "GuiTestUtil.h"
#include "ModalDialogDriver.h"
#include "gui/SettingsDialog.h"
#include "gui/frame/MyFrame.h"
#include "platform/Settings.h"
#include "platform/SettingsFile.h"

namespace {

// Points an environment variable elsewhere for the test's length.
class ScopedEnvironment {
public:
    // The old value is saved and whether it existed is recorded; a null value unsets the variable
    // instead of setting it.
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name))
            m_old = old, m_had = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Restores the saved value, or unsets the variable when it did not exist before.
    ~ScopedEnvironment() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the fixture passes string
    // literals.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

class SettingsDialogTest : public testing::Test {
protected:
    void SetUp() override { frame = MakeShownFrame(); }
    void TearDown() override { DestroyFrame(frame); }

    // Opens "設定" from the menu and runs onShown in it.
    void OpenSettings(std::function<void(SettingsDialog*)> onShown) {
        ModalDialogDriver<SettingsDialog> driver;
        // After the test's callback, the dialog is closed with Cancel if still modal, so
        // ProcessEvent can return.
        driver.onShown = [&](SettingsDialog* dialog) {
            onShown(dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        };
        wxCommandEvent event(wxEVT_MENU, ID_SETTINGS);
        frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_FALSE(driver.timedOut);
    }

    // Members are built in declaration order: the temporary folder exists before XDG_CONFIG_HOME
    // points at it, and the host variables are unset so only the saved file can supply values; on
    // destruction the variables are restored before the folder goes.
    TempFolder config;
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", config.Path().c_str()};
    ScopedEnvironment pageHost{"SORVANTA_PAGE_HOST", nullptr};
    ScopedEnvironment audioHost{"SORVANTA_AUDIO_HOST", nullptr};
    ScopedEnvironment makerUrl{"SORVANTA_MAKER_URL", nullptr};
    MyFrame* frame = nullptr;
};

TEST_F(SettingsDialogTest, SavesTheHostsAndShowsThemAgain) {
    const std::string stateFile = config.File("sorvanta/sorvanta.conf");
    OpenSettings([](SettingsDialog* dialog) {
        // An empty field stands for the default value.
        EXPECT_EQ(dialog->m_pageHost->GetValue(), ""); // the default: shown as the hint
        auto* folder = wxDynamicCast(wxWindow::FindWindowByName("dataFolder", dialog), wxTextCtrl);
        ASSERT_NE(folder, nullptr);
        EXPECT_FALSE(folder->IsEditable());
        EXPECT_EQ(folder->GetValue().utf8_string(), SORVANTA_BIN_DIR "/");
        // The surrounding spaces are trimmed on save, as the stored value checked below shows.
        dialog->m_pageHost->SetValue(" http://teacher.local:8080 ");
        dialog->m_audioHost->SetValue("https://audio.example.org");
        EXPECT_TRUE(dialog->CheckAndSave());
    });
    EXPECT_TRUE(LogHas(frame, "設定を保存しました。"));
    EXPECT_EQ(PageHost(), "http://teacher.local:8080");
    EXPECT_EQ(AudioHost(), "https://audio.example.org");
    EXPECT_EQ(MakerUrl(), kDefaultMakerUrl);
    EXPECT_FALSE(UsesDefaultPhraseSite());

    OpenSettings([](SettingsDialog* dialog) {
        EXPECT_EQ(dialog->m_pageHost->GetValue(), "http://teacher.local:8080");
        EXPECT_EQ(dialog->m_audioHost->GetValue(), "https://audio.example.org");
        EXPECT_EQ(dialog->m_makerUrl->GetValue(), "");
    });
    EXPECT_EQ(ReadStoredSettings(stateFile).pageHost, "http://teacher.local:8080");
}

TEST_F(SettingsDialogTest, RefusesAFileHostWithItsLineAndSavesNothing) {
    const std::string stateFile = config.File("sorvanta/sorvanta.conf");
    OpenSettings([](SettingsDialog* dialog) {
        dialog->m_pageHost->SetValue("http://fine.example");
        // A file URL is refused: the dialog stays open and focus moves to the field at fault.
        dialog->m_audioHost->SetValue("file:///etc/passwd");
        EXPECT_FALSE(dialog->CheckAndSave());
        EXPECT_TRUE(dialog->IsModal()); // the learner can correct it
        EXPECT_EQ(wxWindow::FindFocus(), dialog->m_audioHost);
        // Port 0 lies outside 1 to 65535 and is refused as well.
        dialog->m_audioHost->SetValue("http://fine.example:0");
        EXPECT_FALSE(dialog->CheckAndSave());
    });
    EXPECT_TRUE(LogHas(frame, "「file:///etc/passwd」は使えないため、設定を保存しませんでした（"
                              "http:// か https:// とホスト名、必要ならポート番号 1〜65535 "
                              "で書いてください）。"));
    EXPECT_FALSE(LogHas(frame, "設定を保存しました。"));
    // A refused value leaves no state file behind.
    EXPECT_FALSE(std::filesystem::exists(stateFile));
    EXPECT_EQ(PageHost(), kDefaultPhraseHost);
}

} // namespace
