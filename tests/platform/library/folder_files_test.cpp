// Listing a folder for the practice library, and telling two spellings of one file apart
// from two files, on the real file system.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <map>

#include "TempFolder.h"
#include "platform/FolderFiles.h"

namespace {

// Sets the access time and the modification time to the same seconds value.
void SetModified(const std::string& path, time_t when) {
    const utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

TEST(FolderFiles, ListsRegularFilesWithTheirTimes) {
    TempFolder folder;
    SetModified(folder.Write("a.wav", "RIFF"), 1765800000);
    SetModified(folder.Write("b.ScrTrn", "s"), 1765900000);
    // A directory and a dangling link with .wav names are not listed. link.wav is listed with its
    // target's time, so links are followed.
    ASSERT_EQ(mkdir(folder.File("sub.wav").c_str(), 0755), 0);
    ASSERT_EQ(symlink(folder.File("a.wav").c_str(), folder.File("link.wav").c_str()), 0);
    ASSERT_EQ(symlink("/nonexistent", folder.File("dangling.wav").c_str()), 0);

    // The listing sets this to say whether the folder could be read at all.
    bool readable = false;
    std::map<std::string, std::int64_t> listed;
    for (const FolderFile& file : ListFolderFiles(folder.Path(), &readable))
        listed[file.name] = file.modified;
    EXPECT_TRUE(readable);
    const std::map<std::string, std::int64_t> expected = {
        {"a.wav", 1765800000}, {"b.ScrTrn", 1765900000}, {"link.wav", 1765800000}};
    EXPECT_EQ(listed, expected);
}

TEST(FolderFiles, AFolderThatCannotBeReadListsNothing) {
    bool readable = true;
    // A missing folder gives an empty list and clears readable, which tells it apart from an empty
    // folder.
    EXPECT_TRUE(ListFolderFiles("/nonexistent/folder/", &readable).empty());
    EXPECT_FALSE(readable);
}

TEST(FolderFiles, SameFileWhateverThePathsSpelling) {
    TempFolder folder;
    const std::string a = folder.Write("a.wav", "RIFF");
    folder.Write("b.wav", "RIFF");
    ASSERT_EQ(link(a.c_str(), folder.File("hard.wav").c_str()), 0);
    // An extra slash and a ./ component still name a.wav. A hard link is the same file too, while
    // b.wav, with identical bytes, is not.
    EXPECT_TRUE(IsSameFile(a, folder.Path() + "/./a.wav"));
    EXPECT_TRUE(IsSameFile(a, folder.File("hard.wav")));
    EXPECT_FALSE(IsSameFile(a, folder.File("b.wav")));
    EXPECT_FALSE(IsSameFile(a, folder.File("missing.wav")));
    // A missing file matches nothing, not even its own path, so the comparison is not made on the
    // spelling.
    EXPECT_FALSE(IsSameFile(folder.File("missing.wav"), folder.File("missing.wav")));
}

} // namespace
