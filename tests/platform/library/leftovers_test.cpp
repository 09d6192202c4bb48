// What killed runs left is cleaned up at the next start, and only that: temporaries and working
// folders named by a process that no longer runs; a pair of files left between its renames is
// finished or rolled back, never left mismatched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FilePair.h"
#include "platform/Leftovers.h"

namespace {

// The id of a process that has ended.
std::string deadPid() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

TEST(Leftovers, TemporariesOfEndedProcessesAreRemovedOthersKept) {
    TempFolder folder;
    const std::string dead = deadPid();
    const std::string alive = std::to_string(getpid());
    const std::string stale[] = {"a-1.wav.tmp-" + dead + "-Ab12Cd",
                                 "sentences.tsv.tmp-" + dead + "-x1y2z3"};
    const std::string kept[] = {"a-2.wav.tmp-" + alive + "-Ab12Cd", "history.tsv",
                                "notes.tmp-" + dead + "-abc", "x.tmp-12a-abcdef",
                                ".tmp-" + dead + "-abcdef"};
    for (const std::string& name : stale)
        folder.Write(name, "part");
    for (const std::string& name : kept)
        folder.Write(name, "keep");
    ASSERT_EQ(mkdir(folder.File("b.wav.tmp-" + dead + "-folder").c_str(), 0755), 0);
    const std::vector<std::string> removed = RemoveStaleTemporaries(folder.Path());
    EXPECT_EQ(removed.size(), std::size(stale));
    for (const std::string& name : stale)
        EXPECT_FALSE(exists(folder.File(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(exists(folder.File(name))) << name;
    EXPECT_TRUE(exists(folder.File("b.wav.tmp-" + dead + "-folder"))); // no regular file
}

TEST(Leftovers, WorkingFoldersOfEndedProcessesAreRemoved) {
    TempFolder tmp;
    const std::string dead = tmp.File("sorvanta-work-" + deadPid() + "-Q1w2E3");
    const std::string ours = tmp.File("sorvanta-work-" + std::to_string(getpid()) + "-Q1w2E3");
    const std::string other = tmp.File("sorvanta-work-Q1w2E3"); // of an older version: unknown
    for (const std::string& path : {dead, ours, other}) {
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        std::ofstream(path + "/decoded.wav") << "samples";
    }
    TempFolder target;
    const std::string link = tmp.File("sorvanta-work-" + deadPid() + "-Link00");
    ASSERT_EQ(symlink(target.Path().c_str(), link.c_str()), 0);
    target.Write("precious", "x");
    EXPECT_EQ(RemoveStaleWorkingFolders(tmp.Path()), std::vector<std::string>{dead});
    EXPECT_FALSE(exists(dead));
    EXPECT_TRUE(exists(ours + "/decoded.wav"));
    EXPECT_TRUE(exists(other + "/decoded.wav"));
    EXPECT_TRUE(exists(target.File("precious")));
}

TEST(FilePair, ReplacesBothAndAKillBetweenTheRenamesIsFinishedOrUndone) {
    TempFolder folder;
    const std::string wav = folder.Write("p-3.wav", "old sound");
    const std::string text = folder.Write("p-3.ScrTrn", "old text");
    EXPECT_TRUE(ReplaceFilePair(WriteTemporaryBeside(wav, "new sound"), wav,
                                WriteTemporaryBeside(text, "new text"), text));
    EXPECT_EQ(readAll(wav), "new sound");
    EXPECT_EQ(readAll(text), "new text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);

    // Killed after the recording's rename: the ready script is put in place at the next start.
    const std::string dead = deadPid();
    folder.Write("p-3.wav", "newer sound");
    folder.Write("p-3.ScrTrn.pair-" + dead + "-aaaaaa", "newer text");
    RemoveStaleTemporaries(folder.Path());
    EXPECT_EQ(readAll(text), "newer text");
    EXPECT_FALSE(exists(folder.File("p-3.ScrTrn.pair-" + dead + "-aaaaaa")));
    // Killed before it: the old pair stays, the temporaries go.
    folder.Write("p-3.wav.tmp-" + dead + "-bbbbbb", "newest sound");
    folder.Write("p-3.ScrTrn.pair-" + dead + "-cccccc", "newest text");
    RemoveStaleTemporaries(folder.Path());
    EXPECT_EQ(readAll(wav), "newer sound");
    EXPECT_EQ(readAll(text), "newer text");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

} // namespace
