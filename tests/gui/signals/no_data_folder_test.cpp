// An installed program without a usable data folder (HOME unset, the data home a file or a
// loop of links): it says where it tried and why, then opens and plays a recording as
// usual; only saving and the history are off. Started as a user starts it, under Xvfb, with
// SDL's disk driver.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SpawnedProgram.h"
#include "gui/RunMessages.h"

namespace {

constexpr int kOpenMs = 180000; // the read and the first run, on a loaded machine
constexpr int kExitMs = 3000;   // from the signal to the exit

// An environment variable set or unset for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = old ? old : "";
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

bool fileStarted(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

TEST(NoDataFolderTest, TheProgramSaysWhereItTriedAndStillOpensAndPlaysARecording) {
    char name[] = "/tmp/sorvanta-nodata-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = std::string(name) + "/";
    // Not marked portable: the program looks for its data where an installed one does.
    std::filesystem::copy_file(SORVANTA_BIN_DIR "/sorvanta", folder + "sorvanta");
    std::filesystem::copy_file(SORVANTA_TEST_DATA "/speech_44k.wav", folder + "hello.wav");
    std::ofstream(folder + "file") << "not a folder\n";
    std::filesystem::create_symlink(folder + "loop", folder + "loop");

    const struct {
        const char* what;
        const char* home;
        std::string dataHome;
        std::string said;
    } cases[] = {
        {"HOME unset", nullptr, "",
         "HOME も XDG_DATA_HOME も設定されていないため、データを保存するフォルダがありません。"},
        {"the data home a file", "/nonexistent", folder + "file",
         "データを保存するフォルダ " + folder +
             "file/sorvanta/ を作れませんでした（Not a "
             "directory）。"},
        {"the data home a loop of links", "/nonexistent", folder + "loop",
         "データを保存するフォルダ " + folder +
             "loop/sorvanta/ を作れませんでした（Too many "
             "levels of symbolic links）。"},
    };
    const ScopedVariable bridge("NO_AT_BRIDGE", "1");
    const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    const ScopedVariable sound("SDL_DISKAUDIOFILE", (folder + "audio.raw").c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder + "audio.raw");
        const ScopedVariable home("HOME", c.home);
        const ScopedVariable dataHome("XDG_DATA_HOME",
                                      c.dataHome.empty() ? nullptr : c.dataHome.c_str());
        SpawnedProgram program(folder + "sorvanta", false, {folder + "hello.wav"});
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.WaitForLine(kRunFinishedLine, kOpenMs)) << program.Output();
        ASSERT_TRUE(program.WaitUntil([&] { return fileStarted(folder + "audio.raw"); }, 60000))
            << "nothing played\n"
            << program.Output();
        EXPECT_EQ(program.CountLines(c.said), 1) << program.Output();
        EXPECT_EQ(program.CountLines("録音は開けますが、保存と履歴は使えません。"), 1)
            << program.Output();
        EXPECT_EQ(program.CountLines("internal error"), 0) << program.Output();
        program.Signal(SIGTERM);
        int status = 0;
        ASSERT_TRUE(program.WaitForExit(kExitMs, status)) << "still running\n" << program.Output();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.Output();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
