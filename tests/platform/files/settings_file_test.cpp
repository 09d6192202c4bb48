// The learner's settings in the state file, beside wx's window state, and their order of
// precedence: the environment, the state file, the built-in default.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <wx/fileconf.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../core/library/TempFolder.h"
#include "platform/Settings.h"
#include "platform/SettingsFile.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window's state as wx's persistence writes it into the same file.
void writeWindowState(const std::string& path, long width) {
    // wxFileConfig with wxCONFIG_USE_LOCAL_FILE reads the given path, and Flush writes every group
    // it read back into that file.
    wxFileConfig config("sorvanta", wxEmptyString, wxString::FromUTF8(path), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("/Persistent_Options/Window/frame/w", width);
    ASSERT_TRUE(config.Flush());
}

long readWindowWidth(const std::string& path) {
    wxFileConfig config("sorvanta", wxEmptyString, wxString::FromUTF8(path), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // -1 stands for a missing key, so a lost window width shows as -1 rather than 900.
    return config.ReadLong("/Persistent_Options/Window/frame/w", -1);
}

// Sets one environment variable for a scope, or unsets it when given nullptr, and on destruction
// restores the earlier value or the unset state.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name))
            m_old = old, m_had = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { m_had ? setenv(m_name, m_old.c_str(), 1) : unsetenv(m_name); }

private:
    // The name is kept as a pointer and not copied, so it must outlive the object, as the string
    // literals used here do.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

} // namespace

TEST(SettingsFile, SavedBesideTheWindowStateAndReadBackWithoutDisturbingIt) {
    TempFolder folder;
    const std::string path = folder.File("config/sorvanta/sorvanta.conf");
    EXPECT_EQ(ReadStoredSettings(path).pageHost, ""); // no file yet

    std::string error;
    // The three values go in as page host, audio host and maker URL, the order the reads below
    // check.
    ASSERT_TRUE(WriteStoredSettings(
        path,
        {"http://teacher.local:8080", "https://audio.example.org", "http://maker.example/ja/"},
        error))
        << error;
    writeWindowState(path, 900); // wx rewrites the file from what it read
    // The settings survive wx's rewrite of the file.
    StoredSettings read = ReadStoredSettings(path);
    EXPECT_EQ(read.pageHost, "http://teacher.local:8080");
    EXPECT_EQ(read.audioHost, "https://audio.example.org");
    EXPECT_EQ(read.makerUrl, "http://maker.example/ja/");

    // Changed again: the window's state stays, the group is there once.
    ASSERT_TRUE(WriteStoredSettings(path, {"http://10.0.0.2:8765", "", ""}, error)) << error;
    // Writing the settings again keeps wx's window group intact.
    EXPECT_EQ(readWindowWidth(path), 900);
    read = ReadStoredSettings(path);
    EXPECT_EQ(read.pageHost, "http://10.0.0.2:8765");
    // An empty value is stored and read back as empty.
    EXPECT_EQ(read.audioHost, "");
    const std::string text = readAll(path);
    // find and rfind agree only when the header occurs once, so the second write did not add
    // another [Settings] group.
    EXPECT_EQ(text.find("[Settings]"), text.rfind("[Settings]")) << text;
}

TEST(SettingsFile, AValueEditedByHandThatFailsItsCheckIsNotUsed) {
    TempFolder folder;
    const std::string path = folder.Write(
        "sorvanta.conf", "[Settings]\nPageHost=file:///etc\nAudioHost = http://ok.example:81 \n"
                         "MakerUrl=javascript:alert(1)\n[Other]\nPageHost=http://other\n");
    const StoredSettings read = ReadStoredSettings(path);
    EXPECT_EQ(read.pageHost, "");
    EXPECT_EQ(read.audioHost, "http://ok.example:81");
    EXPECT_EQ(read.makerUrl, "");
}

TEST(SettingsFile, TheEnvironmentOverridesTheStateFileWhichOverridesTheDefault) {
    TempFolder folder;
    // Settings are looked up in the state file under XDG_CONFIG_HOME, here the temporary folder,
    // which is where the write below puts the file.
    ScopedEnvironment config("XDG_CONFIG_HOME", folder.Path().c_str());
    // The three overriding variables are unset for the test and restored when it ends.
    ScopedEnvironment page("SORVANTA_PAGE_HOST", nullptr);
    ScopedEnvironment audio("SORVANTA_AUDIO_HOST", nullptr);
    ScopedEnvironment maker("SORVANTA_MAKER_URL", nullptr);
    EXPECT_EQ(PageHost(), kDefaultPhraseHost);
    EXPECT_EQ(MakerUrl(), kDefaultMakerUrl);
    EXPECT_TRUE(UsesDefaultPhraseSite());

    // The stand-in takes the default's place only.
    SetDefaultPhraseSiteStandIn("http://127.0.0.1:40001");
    EXPECT_EQ(PageHost(), "http://127.0.0.1:40001");
    // The audio host also follows SetDefaultPhraseSiteStandIn while nothing else sets it.
    EXPECT_EQ(AudioHost(), "http://127.0.0.1:40001");

    std::string error;
    ASSERT_TRUE(WriteStoredSettings(folder.File("sorvanta/sorvanta.conf"),
                                    {"http://saved.example", "", "http://maker.example/"}, error));
    // A saved page host wins over the host set by SetDefaultPhraseSiteStandIn. The saved audio
    // host is empty and does not, so AudioHost keeps that host.
    EXPECT_EQ(PageHost(), "http://saved.example");
    EXPECT_EQ(AudioHost(), "http://127.0.0.1:40001");
    EXPECT_EQ(MakerUrl(), "http://maker.example/");
    // Once a page host is saved, the default site is no longer in use.
    EXPECT_FALSE(UsesDefaultPhraseSite());

    // Set directly; the destructor of page removes it again at the end.
    setenv("SORVANTA_PAGE_HOST", "http://from.environment:9", 1);
    EXPECT_EQ(PageHost(), "http://from.environment:9");
    SetDefaultPhraseSiteStandIn("");
    // An empty argument clears the replacement host, and the unset audio host falls back to the
    // built-in default.
    EXPECT_EQ(AudioHost(), kDefaultPhraseHost);
}
