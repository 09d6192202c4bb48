// sentences.tsv: the recordings practised sentence by sentence, read back as written, lines
// that are not of its form skipped, a name's line replaced rather than repeated, and a file
// too long to rewrite whole refused.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/library/FileStart.h"
#include "core/library/SentenceRecordings.h"

// Found by the comparisons of the standard library and gtest, which look beside the type.
static bool operator==(const SentenceRecording& a, const SentenceRecording& b) {
    return a.name == b.name && a.sentences == b.sentences && a.path == b.path;
}

namespace {

TEST(SentenceRecordings, ReadsItsLinesSkipsOthersAndKeepsANamesLastLine) {
    const std::string text = "news\t10\t/home/a/news.mp3\n"
                             "broken line\n"
                             "zero\t0\t/z.wav\n"
                             "padded\t010\t/p.wav\n"
                             "word\tten\t/w.wav\n"
                             "\t3\t/noname.wav\n"
                             "nopath\t3\t\n"
                             "extra\t3\t/e.wav\tmore\n"
                             "lecture\t320\t/l/lecture one.wav\r\n"
                             "news\t12\t/home/b/news.mp3";
    const std::vector<SentenceRecording> expected = {{"news", 12, "/home/b/news.mp3"},
                                                     {"lecture", 320, "/l/lecture one.wav"}};
    const std::vector<SentenceRecording> read = ParseSentenceRecordings(text);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(ParseSentenceRecordings(SentenceRecordingsText(read)), expected);
}

TEST(SentenceRecordings, RemembersANameOnceAndRefusesWhatALineCannotHold) {
    std::vector<SentenceRecording> list;
    const struct {
        SentenceRecording recording;
        int update;
        size_t size;
    } steps[] = {
        {{"news", 10, "/a/news.mp3"}, kRecordingChanged, 1},
        {{"news", 10, "/a/news.mp3"}, kRecordingUnchanged, 1},
        {{"talk", 4, "/a/talk.wav"}, kRecordingChanged, 2},
        {{"news", 11, "/a/news.mp3"}, kRecordingChanged, 2}, // cut anew
        {{"news", 11, "/b/news.mp3"}, kRecordingChanged, 2}, // moved
        {{"tab", 3, "/a/x\ty.wav"}, kRecordingRefused, 2},
        {{"line", 3, "/a/x\ny.wav"}, kRecordingRefused, 2},
        {{"", 3, "/a/x.wav"}, kRecordingRefused, 2},
        {{"none", 0, "/a/none.wav"}, kRecordingRefused, 2},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(RememberSentenceRecording(list, step.recording), step.update)
            << step.recording.name;
        EXPECT_EQ(list.size(), step.size) << step.recording.name;
    }
    EXPECT_EQ(list[0], (SentenceRecording{"news", 11, "/b/news.mp3"}));
}

TEST(SentenceRecordings, FileStatuses) {
    TempFolder folder;
    std::vector<SentenceRecording> list{{"stale", 1, "/s.wav"}};
    EXPECT_EQ(ReadSentenceRecordings(folder.File("sentences.tsv"), list), kFileMissing);
    EXPECT_TRUE(list.empty());

    folder.Write("sentences.tsv", "news\t10\t/n.wav\n");
    EXPECT_EQ(ReadSentenceRecordings(folder.File("sentences.tsv"), list), kFileRead);
    EXPECT_EQ(list.size(), 1u);

    // Rewriting a part of it would lose the rest.
    folder.Write("long.tsv", std::string(kMaxSentenceRecordingsBytes + 1, 'x'));
    EXPECT_EQ(ReadSentenceRecordings(folder.File("long.tsv"), list), kFileUnreadable);
    EXPECT_TRUE(list.empty());
}

} // namespace
