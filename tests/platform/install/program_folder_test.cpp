// Where the program keeps the learner's data and finds nkf and lame: a portable folder (the
// build's) or the XDG data folder and /usr/bin of an installed program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/ProgramFolder.h"

namespace {

// Remembers one variable's value on construction and restores it, or unsets it, on destruction;
// Set changes it in between, with nullptr meaning unset.
class Environment {
public:
    explicit Environment(const char* name) : m_name(name) {
        const char* value = std::getenv(name);
        m_had = value != nullptr;
        if (value)
            m_value = value;
    }
    ~Environment() {
        if (m_had)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }
    void Set(const char* value) {
        if (value)
            setenv(m_name, value, 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

} // namespace

TEST(ProgramFolder, PortableOnlyWithAMarkerFileAndThenDataAndToolsStayInTheFolder) {
    Environment xdg("XDG_DATA_HOME");
    xdg.Set("/xdg/data");
    struct Case {
        const char* what;
        bool markerFile, markerFolder;
        bool portable;
    };
    const Case cases[] = {
        {"no marker: installed", false, false, false},
        {"a file named portable", true, false, true},
        {"a folder named portable is no marker", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        // Only a regular file named portable makes the folder portable; a folder of that name is
        // no marker.
        if (c.markerFile)
            std::ofstream(folder.Path() + "portable") << "";
        if (c.markerFolder)
            std::filesystem::create_directory(folder.Path() + "portable");
        EXPECT_EQ(IsPortableFolder(folder.Path()), c.portable);
        // An installed program keeps its data in a subfolder of XDG_DATA_HOME, ending in a slash;
        // a portable one keeps it in its own folder.
        EXPECT_EQ(DataFolderFor(folder.Path()),
                  c.portable ? folder.Path() : std::string("/xdg/data/sorvanta/"));
        // Tools come from the portable folder itself or, for an installed program, from /usr/bin.
        EXPECT_EQ(ToolPathFor(folder.Path(), "lame"),
                  (c.portable ? folder.Path() : std::string("/usr/bin/")) + "lame");
    }
}

TEST(ProgramFolder, TheXdgDataFolderFollowsTheBaseDirectoryRules) {
    Environment xdg("XDG_DATA_HOME"), home("HOME");
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // A trailing slash on either variable gives no doubled slash. An unset, empty or relative
    // XDG_DATA_HOME falls back to .local/share under HOME, and with neither variable usable the
    // result is the empty string.
    const Case cases[] = {
        {"/data/home", "/home/kana", "/data/home/sorvanta/"},
        {"/data/home/", "/home/kana", "/data/home/sorvanta/"},
        {nullptr, "/home/kana", "/home/kana/.local/share/sorvanta/"},
        {"", "/home/kana/", "/home/kana/.local/share/sorvanta/"},
        {"relative/data", "/home/kana", "/home/kana/.local/share/sorvanta/"}, // ignored
        {"/data/home", nullptr, "/data/home/sorvanta/"},
        {nullptr, nullptr, ""},
        {"relative/data", "", ""},
    };
    for (const Case& c : cases) {
        // Labels each failure with both variables, showing nullptr as (unset).
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(XdgDataFolder(), c.expected);
    }
}

// The build writes the marker next to the built programs, so that they, the tests and the
// demo keep their data in the build folder as before.
TEST(ProgramFolder, TheBuildFolderIsPortable) {
    // SORVANTA_BIN_DIR is a string literal from the build. Adjacent literals join, which adds the
    // trailing slash that the folder functions return.
    const std::string bin = SORVANTA_BIN_DIR "/";
    // The test binary itself runs from that folder.
    ASSERT_EQ(ExecutableFolder(), bin);
    EXPECT_TRUE(IsPortableFolder(bin));
    EXPECT_EQ(ProgramFolder(), bin);
    // Being portable, the build folder is also where tools are looked up.
    EXPECT_EQ(ToolPath("nkf"), bin + "nkf");
}

// An installed program runs the distribution's tools, which the package depends on.
TEST(ProgramFolder, AnInstalledProgramRunsTheToolsOfUsrBin) {
    // Checks the test machine itself: both tools must exist in /usr/bin and be executable by this
    // process.
    for (const char* tool : {"nkf", "lame"}) {
        const std::string path = ToolPathFor("/usr/bin/", tool);
        EXPECT_EQ(path, std::string("/usr/bin/") + tool);
        EXPECT_EQ(access(path.c_str(), X_OK), 0) << path;
    }
}

TEST(ProgramFolder, TheOverrideIsTheDataAndToolFolder) {
    // The override replaces both the data folder and the tool folder.
    SetProgramFolderOverride("/tmp/elsewhere/");
    EXPECT_EQ(ProgramFolder(), "/tmp/elsewhere/");
    EXPECT_EQ(ToolPath("lame"), "/tmp/elsewhere/lame");
    // An empty override clears it. The override is process-wide, so leaving it set would change
    // later tests.
    SetProgramFolderOverride("");
    EXPECT_EQ(ProgramFolder(), SORVANTA_BIN_DIR "/");
}
