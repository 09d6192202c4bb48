// Every reader of a file that comes from outside the program opens only a regular file: a FIFO
// in the file's place would block the open until a writer came (the window would hang), a
// link to a device would be read forever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TempFolder.h"
#include "core/library/FileStart.h"
#include "core/phrase/PhrasePage.h"
#include "core/sentences/WavPieces.h"
#include "core/shadowing/ShadowTakes.h"
#include "core/words/PronouncingDictionary.h"

namespace {

struct Reader {
    const char* name;
    std::function<bool(const std::string& path)> reads; // true: the reader took the file
};

TEST(OutsideFiles, ReadersRefuseFifosDevicesAndFolders) {
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.File("zero").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0755), 0);
    const Reader readers[] = {
        {"RegularFileStatus",
         [](const std::string& p) { return RegularFileStatus(p) == kFileRead; }},
        {"WavPieces", [](const std::string& p) { return WavPieces().Open(p); }},
        {"ReadPhrasePage",
         [](const std::string& p) {
             PhrasePage page;
             return ReadPhrasePage(p, "https://example.com/", page) == kPageRead;
         }},
        {"LookUpPronunciations",
         [](const std::string& p) { return LookUpPronunciations(p, {"the"}).read; }},
        {"ReadTakeFile",
         [](const std::string& p) {
             std::vector<int16_t> samples;
             int rate = 0;
             return ReadTakeFile(p, samples, rate);
         }},
    };
    for (const Reader& reader : readers) {
        for (const char* name : {"fifo", "zero", "folder"}) {
            SCOPED_TRACE(std::string(reader.name) + " " + name);
            EXPECT_FALSE(reader.reads(folder.File(name)));
        }
    }
    EXPECT_EQ(RegularFileStatus(folder.File("fifo")), kFileNotRegular);
    EXPECT_EQ(RegularFileStatus(folder.File("none")), kFileMissing);
    EXPECT_EQ(RegularFileStatus(folder.File("folder")), kFileUnreadable);
    // The regular files themselves are read.
    EXPECT_EQ(RegularFileStatus(folder.Write("dict", "the  DH AH0\n")), kFileRead);
    EXPECT_TRUE(LookUpPronunciations(folder.File("dict"), {"the"}).read);
    PhrasePage page;
    EXPECT_EQ(ReadPhrasePage(folder.Write("page.html", "<p>x</p>\n"), "https://example.com/", page),
              kPageRead);
}

TEST(OutsideFiles, ATakeLongerThanAnyTakeIsNotRead) {
    TempFolder folder;
    const std::string take = folder.Write("p.shadow.20261215-120000.wav", "");
    ASSERT_EQ(truncate(take.c_str(), off_t(kMaxTakeBytes) + 1), 0);
    std::vector<int16_t> samples;
    int rate = 0;
    EXPECT_FALSE(ReadTakeFile(take, samples, rate));
}

} // namespace
