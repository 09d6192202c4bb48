// Appending to the score history on the real file system: lines are added, never lost or
// cut, also when two processes append at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "TempFolder.h"
#include "platform/HistoryFile.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HistoryFile, CreatesThenAppendsKeepingWhatIsThere) {
    TempFolder folder;
    const std::string path = folder.File("history.tsv");
    // The first append creates the file.
    EXPECT_EQ(AppendHistoryLine(path, "one\n"), kHistoryAppended);
    EXPECT_EQ(AppendHistoryLine(path, "two\n"), kHistoryAppended);
    EXPECT_EQ(ReadAll(path), "one\ntwo\n");
}

TEST(HistoryFile, AHandEditedLastLineGetsItsLineEndFirst) {
    TempFolder folder;
    const std::string path = folder.Write("history.tsv", "edited by hand");
    // Without a final line end, the new line would join the hand-written one, so a newline is
    // written first.
    EXPECT_EQ(AppendHistoryLine(path, "next\n"), kHistoryAppended);
    EXPECT_EQ(ReadAll(path), "edited by hand\nnext\n");
}

TEST(HistoryFile, AFileThatCannotBeOpenedIsReported) {
    TempFolder folder;
    // A directory in the file's place and a missing parent folder both give kHistoryCannotOpen,
    // and the parent folder is not created.
    ASSERT_EQ(mkdir(folder.File("history.tsv").c_str(), 0755), 0);
    EXPECT_EQ(AppendHistoryLine(folder.File("history.tsv"), "x\n"), kHistoryCannotOpen);
    EXPECT_EQ(AppendHistoryLine(folder.File("missing/history.tsv"), "x\n"), kHistoryCannotOpen);
}

TEST(HistoryFile, LinesOfTwoProcessesNeverInterleave) {
    TempFolder folder;
    const std::string path = folder.File("history.tsv");
    const int kLines = 300;
    // Each line is 203 to 205 bytes; lineOf('a', 7), for example, is a7, then 200 a's and a
    // newline. If two appends mixed their bytes, the result would be lines missing from the
    // expected set.
    auto lineOf = [](char writer, int i) {
        return std::string(1, writer) + std::to_string(i) + std::string(200, writer) + "\n";
    };
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            for (int i = 0; i < kLines; ++i)
                if (AppendHistoryLine(path, lineOf(c ? 'b' : 'a', i)) != kHistoryAppended)
                    _exit(1);
            // _exit leaves the child without running exit handlers or flushing stdio buffers
            // copied from the parent, so only the parent reports test results.
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child exits with 1 when any of its appends did not report kHistoryAppended.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> expected, found;
    for (int i = 0; i < kLines; ++i) {
        expected.insert(lineOf('a', i));
        expected.insert(lineOf('b', i));
    }
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        found.insert(line + "\n");
    EXPECT_EQ(found, expected);
}

} // namespace
