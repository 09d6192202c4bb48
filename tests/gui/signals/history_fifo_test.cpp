// A FIFO named history.tsv in the program folder, as a learner or a script might leave one:
// opening a long recording that resumes from the history says in one line that it cannot be
// read and starts at the first sentence at once, and SIGTERM still ends the program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "PhraseFolder.h"
#include "SpawnedProgram.h"

namespace {

constexpr int kOpenMs = 180000; // decoding nothing, but the read and the first run, loaded
constexpr int kExitMs = 3000;   // from the signal to the exit

std::string longFixture(const std::string& name) {
    return std::string(SORVANTA_LONG_FIXTURES) + "/" + name;
}

TEST(HistoryFifoTest, ALongRecordingOpensAtItsFirstSentenceAndSigtermEndsTheProgram) {
    TempProgramFolder folder;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    std::filesystem::copy_file(SORVANTA_BIN_DIR "/sorvanta", folder.File("sorvanta"));
    std::filesystem::copy_file(longFixture("long.wav"), folder.File("news.wav"));
    std::filesystem::copy_file(longFixture("long.txt"), folder.File("news.txt"));
    ASSERT_EQ(mkfifo(folder.File("history.tsv").c_str(), 0644), 0);

    SpawnedProgram program(folder.File("sorvanta"), false, {folder.File("news.wav")});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitForLine("文 1 / 10", kOpenMs)) << program.Output();
    EXPECT_EQ(
        program.CountLines(folder.File("history.tsv") + " を読めないため、最初の文から始めます。"),
        1)
        << program.Output();

    program.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(program.WaitForExit(kExitMs, status)) << "still running\n" << program.Output();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.Output();
    struct stat info {};
    ASSERT_EQ(stat(folder.File("history.tsv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
}

} // namespace
