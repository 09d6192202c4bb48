// sentences.tsv changed by several program instances at once on one data folder: every
// instance's line is kept, and the file is never read half written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "core/library/FileStart.h"
#include "platform/SentenceRecordingsFile.h"

namespace {

// Six writers per round, repeated twenty times, so an interleaving that loses a line gets many
// chances to show up.
constexpr int kInstances = 6;
constexpr int kRounds = 20;

TEST(SentenceRecordingsFile, SixProcessesOnOneFolderLoseNoLine) {
    for (int round = 0; round < kRounds; ++round) {
        TempFolder folder;
        const std::string path = folder.File(kSentenceRecordingsFileName);
        int start[2];
        // The pipe is a starting gate: each child blocks in read until the parent closes the write
        // end, so all six call RememberSentenceRecordingInFile at nearly the same moment.
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kInstances; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child must close its own copy of the write end, or read would never see end
                // of file.
                close(start[1]);
                char go = 0;
                // read returns 0 only at end of file; a byte or an error counts as not started and
                // fails the child.
                const bool started = read(start[0], &go, 1) == 0; // all start at the close
                const SentenceRecording recording{"talk" + std::to_string(i), 10 + i,
                                                  "/m/talk" + std::to_string(i) + ".mp3"};
                // _exit skips the exit handlers inherited from the test process; the status is 0
                // only when the child started and its call reported a change.
                _exit(started && RememberSentenceRecordingInFile(path, recording) ==
                                     kRecordingsFileChanged
                          ? 0
                          : 1);
            }
            children.push_back(child);
        }
        // Closing the parent's write end opens the gate for every child at once.
        close(start[0]);
        close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        std::vector<SentenceRecording> recordings;
        ASSERT_EQ(ReadSentenceRecordings(path, recordings), kFileRead);
        // Each child's line differs by i, so any lost update leaves fewer than six.
        ASSERT_EQ(recordings.size(), size_t(kInstances)) << "round " << round;
    }
}

TEST(SentenceRecordingsFile, ChangesOneLineAndRefusesWhatALineCannotHold) {
    TempFolder folder;
    const std::string path = folder.Write(kSentenceRecordingsFileName, "a\t3\t/m/a.wav\n");
    // The file already holds this exact line, so nothing changes; the next call on the same name
    // replaces that line, as the single line with 4 sentences shows.
    EXPECT_EQ(RememberSentenceRecordingInFile(path, {"a", 3, "/m/a.wav"}),
              kRecordingsFileUnchanged);
    EXPECT_EQ(RememberSentenceRecordingInFile(path, {"a", 4, "/m/a.wav"}), kRecordingsFileChanged);
    // A tab inside the name would split the line's fields, so the recording is refused.
    EXPECT_EQ(RememberSentenceRecordingInFile(path, {"b\tc", 4, "/m/b.wav"}),
              kRecordingsFileRefused);
    std::vector<SentenceRecording> recordings;
    ASSERT_EQ(ReadSentenceRecordings(path, recordings), kFileRead);
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings[0].sentences, 4);
    // A folder in the history's place: no lock, nothing written.
    TempFolder broken;
    // With a folder where history.tsv would be, the call reports kRecordingsFileNotLocked.
    ASSERT_EQ(mkdir(broken.File("history.tsv").c_str(), 0755), 0);
    EXPECT_EQ(RememberSentenceRecordingInFile(broken.File(kSentenceRecordingsFileName),
                                              {"a", 3, "/m/a.wav"}),
              kRecordingsFileNotLocked);
}

} // namespace
