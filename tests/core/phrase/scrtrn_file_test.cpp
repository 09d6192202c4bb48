// The script-and-translation file: exact bytes, replacing, a file that cannot be made.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/phrase/ScrTrnFile.h"

namespace {

// Binary mode, so CR LF bytes are compared exactly as written.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Three lines each ended by CR LF: the script, the translation and a literal 0.
TEST(ScrTrnFile, HoldsThreeLinesWithCrLf) {
    EXPECT_EQ(ScrTrnText("Salt &amp; pepper", "\x96\xee"),
              "Salt &amp; pepper\r\n\x96\xee\r\n0\r\n");
    EXPECT_EQ(ScrTrnText("", ""), "\r\n\r\n0\r\n");
    // A "\n" inside the script is also written as CR LF, so it adds an empty line before the
    // translation.
    EXPECT_EQ(ScrTrnText("tail\n", "t"), "tail\r\n\r\nt\r\n0\r\n"); // text mode
}

// mkdtemp gives each run its own folder. Writing a short script over a long one checks that the
// file is truncated and no old bytes remain. A path in a folder that does not exist gives
// kScrTrnCannotOpen.
TEST(ScrTrnFile, IsWrittenAndReplaced) {
    char folder[] = "/tmp/scrtrnXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/abc.ScrTrn";
    EXPECT_EQ(WriteScrTrnFile(path, "a long first script", "x"), kScrTrnWritten);
    EXPECT_EQ(WriteScrTrnFile(path, "s", "t"), kScrTrnWritten);
    EXPECT_EQ(ReadAll(path), "s\r\nt\r\n0\r\n");
    EXPECT_EQ(WriteScrTrnFile(std::string(folder) + "/missing/abc.ScrTrn", "s", "t"),
              kScrTrnCannotOpen);
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(ScrTrnFile, ReportsAFailedWriteAndLeavesNoPartialFile) {
    char folder[] = "/tmp/scrtrnXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/big.ScrTrn";
    // A file size limit makes the write fail the way a full disk does.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; ignoring it makes a write past the limit
    // fail with an error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1000 bytes is far below the 100000-byte script, so the write must fail partway.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int status = WriteScrTrnFile(path, std::string(100000, 's'), "t");
    // The limit and the handler are restored before any check, so a failing expectation cannot
    // leave later tests limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(status, kScrTrnWriteFailed);
    // After a failed write no file may be left at the path.
    EXPECT_FALSE(std::ifstream(path).good());
    rmdir(folder);
}

} // namespace
