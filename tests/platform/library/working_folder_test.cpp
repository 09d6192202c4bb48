// The working folder: private, outside the program folder, one per process, and gone with
// its files when the process ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/WorkingFolder.h"

namespace {

TEST(WorkingFolder, IsPrivateUnderTmpdirAndRemovedAtExit) {
    TempFolder tmp;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // TMPDIR is set only in the child, so the parent's environment is untouched.
        setenv("TMPDIR", tmp.Path().c_str(), 1);
        const std::string folder = WorkingFolder();
        struct stat info {};
        // Checked in order: made, the same on a second call, ending in '/', present, and with
        // permission bits exactly 0700.
        const bool ok = !folder.empty() && folder == WorkingFolder() && folder.back() == '/' &&
                        stat(folder.c_str(), &info) == 0 && (info.st_mode & 0777) == 0700;
        // A file inside means removal at exit has to clear a non-empty folder.
        std::ofstream(folder + "opened-1.wav") << "RIFF";
        // A leading "!" marks failure while still passing the path on for the message.
        const std::string message = (ok ? "" : "!") + folder;
        if (write(pipeEnds[1], message.data(), message.size()) < 0)
            _exit(2);
        // Unlike _exit, std::exit runs static destructors, which is when the folder is expected to
        // go.
        std::exit(0); // a normal end: static objects are destroyed
    }
    close(pipeEnds[1]);
    char buffer[4096];
    // One read of up to 4096 bytes; it returns when the child writes, or with 0 once it has ended.
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(got, 0);
    const std::string folder(buffer, size_t(got));
    ASSERT_NE(folder[0], '!') << "not private, not stable or not made: " << folder;
    // rfind at position 0 is a prefix test: the folder lies under the child's TMPDIR.
    EXPECT_EQ(folder.rfind(tmp.Path(), 0), 0u) << folder;
    struct stat info {};
    EXPECT_NE(stat(folder.c_str(), &info), 0) << "still there: " << folder;
}

TEST(WorkingFolder, IsMadeAnewWhenRemovedMeanwhile) {
    TempFolder tmp;
    setenv("TMPDIR", tmp.Path().c_str(), 1);
    const std::string first = WorkingFolder();
    ASSERT_FALSE(first.empty());
    // remove_all deletes the folder and anything in it, so the second call has to notice and
    // create it again.
    std::filesystem::remove_all(first);
    const std::string second = WorkingFolder();
    struct stat info {};
    EXPECT_EQ(stat(second.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    unsetenv("TMPDIR");
}

} // namespace
