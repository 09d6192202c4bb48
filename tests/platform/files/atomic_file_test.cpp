// The program's own files under faults, on the real file system: a full disk leaves every
// file as it was before the write (whole old file, no fragment, no temporary), and a FIFO
// in a file's place neither hangs the writer nor takes the data.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "FullFolder.h"
#include "platform/AtomicFile.h"
#include "platform/HistoryFile.h"
#include "platform/WavFileWriter.h"

namespace {

// Small content the target holds before each write, so that a failed write can be checked byte for
// byte against it.
const std::string kOldBytes = "the phrase saved before";
// 64 KiB, sixteen 4096-byte pages, far more than the slack a full disk leaves.
const std::string kLargeBytes(64 * 1024, 'n');

// Each test gets its own 1 MiB tmpfs through FullFolder. Without root the mount fails and Path()
// is empty, so the test is skipped rather than failed.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (m_folder.Path().empty())
            GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    }
    FullFolder m_folder;
};

// A labelled writer. The lambdas below capture nothing, so they convert to this plain function
// pointer, and each receives the folder and the target path.
struct WriteCase {
    const char* what;
    bool (*write)(const std::string& folder, const std::string& target);
};

const WriteCase kWrites[] = {
    {"bytes", [](const std::string&,
                 const std::string& target) { return WriteFileAtomically(target, kLargeBytes); }},
    {"a copy",
     [](const std::string& folder, const std::string& target) {
         return CopyFileAtomically(folder + "source.wav", target);
     }},
    {"a recording",
     [](const std::string&, const std::string& target) {
         // 40000 samples of 2 bytes each at 16000 Hz: 80000 bytes of sound, 2.5 seconds.
         return WriteMonoWavFile(target, std::vector<int16_t>(40000, 7), 16000);
     }},
};

TEST_F(FullDisk, AFailedWriteLeavesTheOldFileWholeAndNothingBeside) {
    for (const WriteCase& c : kWrites) {
        SCOPED_TRACE(c.what);
        // The target and the copy source are rewritten before each Fill, while the disk still has
        // room.
        const std::string target = m_folder.Write("ph.wav", kOldBytes);
        m_folder.Write("source.wav", kLargeBytes);
        m_folder.Fill();
        // Every writer must report failure, keep the old bytes of ph.wav and leave no temporary or
        // partial file beside it.
        EXPECT_FALSE(c.write(m_folder.Path(), target));
        EXPECT_EQ(ReadWholeFile(target), kOldBytes);
        EXPECT_EQ(FilesIn(m_folder.Path()), (std::vector<std::string>{"ph.wav", "source.wav"}));
        // Removing the filler frees the disk, so the next case's setup writes have room again.
        std::remove(m_folder.File(".filler").c_str());
    }
}

TEST_F(FullDisk, AFailedWriteWithoutAnOldFileLeavesNoFile) {
    m_folder.Fill();
    EXPECT_FALSE(WriteFileAtomically(m_folder.File("new.ScrTrn"), kLargeBytes));
    // With no old file, the failed write must not leave an empty or partial new.ScrTrn either.
    EXPECT_TRUE(FilesIn(m_folder.Path()).empty());
}

TEST_F(FullDisk, AHistoryAppendThatMeetsAFullDiskLeavesTheFileAsItWas) {
    // 4090 bytes: the line below needs a second page, of which the disk has none.
    const std::string before = std::string(4089, 'h') + "\n";
    const std::string path = m_folder.Write("history.tsv", before);
    m_folder.Fill();
    // The append must fail as a whole, and no partial line is left in the file.
    EXPECT_EQ(AppendHistoryLine(path, "2026-12-15 10:00:00\tph\t3\t4\tdictation\n"),
              kHistoryWriteFailed);
    EXPECT_EQ(ReadWholeFile(path), before);
}

// The old text is longer than the new one, so the read-back also shows that nothing of the old
// file trails the new bytes; the 0600 mode must survive the replacement.
TEST(AtomicFile, AWriteReplacesTheWholeFileAndKeepsItsPermissions) {
    char name[] = "/tmp/sorvanta atomic XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    const std::string folder = std::string(name) + "/";
    const std::string path = folder + "a.txt";
    std::ofstream(path) << "a much longer old text";
    chmod(path.c_str(), 0600);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(CopyFileAtomically(path, folder + "b.txt"));
    EXPECT_EQ(ReadWholeFile(folder + "b.txt"), "new");
    // Only the two real files remain, and neither write left a temporary.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"a.txt", "b.txt"}));
    std::filesystem::remove_all(folder);
}

TEST(AtomicFile, AFifoIsNeitherReadNorWrittenAndNothingHangs) {
    char name[] = "/tmp/sorvanta fifo XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    const std::string folder = std::string(name) + "/";
    ASSERT_EQ(mkfifo((folder + "fifo.wav").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((folder + "history.tsv").c_str(), 0644), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a copy that opened it plainly
    // would hang; here it must fail instead.
    EXPECT_FALSE(CopyFileAtomically(folder + "fifo.wav", folder + "copy.wav"));
    EXPECT_EQ(AppendHistoryLine(folder + "history.tsv", "x\n"), kHistoryCannotOpen);
    // No copy.wav and no temporary were created beside the two FIFOs.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"fifo.wav", "history.tsv"}));
    std::filesystem::remove_all(folder);
}

} // namespace
