/*
 * Tests reading SRT and WebVTT subtitles into timed cues and turning cues into sentences. Text is
 * parsed by ParseSubtitles or read from disk by ReadSubtitleFile. CheckCueTimes then checks the
 * cues against the recording's length and reports through the same SubtitleRead, setting its
 * status and the number of the bad cue. CueSentences works on the cues alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "../library/TempFolder.h"
#include "LongFixture.h"
#include "core/sentences/SubtitleCues.h"

namespace {

// Both subtitle forms of the fixture give its sentences: sentence 2 merged from two cues
// (exact times), sentences 3 and 4 split from one cue (inside the pause between them).
TEST(SubtitleCues, FixtureCuesBecomeTheKnownSentences) {
    const SentenceList known = KnownSentences();
    for (const char* name : {"long.srt", "long.vtt"}) {
        SubtitleRead read = ReadSubtitleFile(LongFixture(name));
        ASSERT_EQ(read.status, kSubtitlesRead) << name;
        // The recording is taken to last one second past the last known sentence, as the fixture
        // wave does.
        CheckCueTimes(read, known.back().end + 1.0);
        // CheckCueTimes reports by changing read.status, so the status is checked again after it.
        ASSERT_EQ(read.status, kSubtitlesRead) << name;
        const SentenceList sentences = CueSentences(read.cues);
        ASSERT_EQ(sentences.size(), known.size()) << name;
        for (size_t i = 0; i < known.size(); ++i) {
            EXPECT_EQ(sentences[i].text, known[i].text) << name;
            // Sentence 4 (index 3) is left out of the exact checks: its start is the split point,
            // checked through sentence 3's end.
            if (i == 2) { // split: its end lies in the pause before sentence 4
                EXPECT_GT(sentences[i].end, known[i].end - 0.3) << name;
                EXPECT_LT(sentences[i].end, known[i + 1].start + 0.3) << name;
                EXPECT_DOUBLE_EQ(sentences[i].end, sentences[i + 1].start) << name;
            } else if (i != 3) {
                EXPECT_NEAR(sentences[i].start, known[i].start, 0.001) << name << i;
                EXPECT_NEAR(sentences[i].end, known[i].end, 0.001) << name << i;
            }
        }
    }
}

TEST(SubtitleCues, ParsesVttShortTimesTagsAndEntities) {
    // The text holds a header with a title, a STYLE block that gives no cue, a short mm:ss.mmm
    // time (01:02.250 is 62.25 s), cue settings after the time, tags and entities, two lines
    // joined by a space, and a one-digit hour (1:00:00.000 is 3600 s).
    const SubtitleRead read =
        ParseSubtitles("\xEF\xBB\xBFWEBVTT - a title\n\nSTYLE\n::cue { color: red }\n\n"
                       "01:02.250 --> 01:04.000 line:0\n<i>Tom &amp; Jerry</i>\n{\\an8}run.\n\n"
                       "1:00:00.000 --> 1:00:01.000\n&lt;noise&gt;\n",
                       true);
    ASSERT_EQ(read.status, kSubtitlesRead);
    ASSERT_EQ(read.cues.size(), 2u);
    EXPECT_DOUBLE_EQ(read.cues[0].start, 62.25);
    EXPECT_DOUBLE_EQ(read.cues[0].end, 64.0);
    EXPECT_EQ(read.cues[0].text, "Tom & Jerry run.");
    EXPECT_DOUBLE_EQ(read.cues[1].start, 3600.0);
    EXPECT_EQ(read.cues[1].text, "<noise>");
}

TEST(SubtitleCues, RefusesBadFilesAndTimesNamingTheCue) {
    const char* good = "1\n00:00:01,000 --> 00:00:02,000\nOne.\n\n";
    // Each case gives the text, the recording's seconds, the expected status and, for a refused
    // cue, its number counted from 1.
    const struct {
        std::string text;
        double seconds;
        int status;
        int cue;
    } cases[] = {
        {std::string(good) + '\0', 10, kSubtitlesNotText, 0},
        {"1\n00:00:01,000 --> 00:00:02,000\n\xC3(\n", 10, kSubtitlesNotText, 0},
        {"\n\n", 10, kSubtitlesEmpty, 0},
        {"1\n00:00:01,000 --> 00:00:02,000\n\n", 10, kSubtitlesEmpty, 0},
        {std::string(good) + "2\n00:00:03 --> 00:00:04,000\nTwo.\n", 10, kSubtitlesBadTime, 2},
        {std::string(good) + "2\n00:00:61,000 --> 00:01:04,000\nTwo.\n", 10, kSubtitlesBadTime, 2},
        {std::string(good) + "2\njust text\n", 10, kSubtitlesBadTime, 2},
        {std::string(good) + "2\n00:00:05,000 --> 00:00:04,000\nTwo.\n", 10, kSubtitlesBackward, 2},
        {std::string(good) + "2\n00:00:00,500 --> 00:00:04,000\nTwo.\n", 10, kSubtitlesBackward, 2},
        {std::string(good) + "2\n00:00:01,500 --> 00:00:04,000\nTwo.\n", 10, kSubtitlesOverlap, 2},
        {std::string(good) + "2\n00:00:02,000 --> 00:00:11,500\nTwo.\n", 10, kSubtitlesOutOfRange,
         2},
        {std::string(good) + "2\n00:00:02,000 --> 00:00:10,900\nTwo.\n", 10, kSubtitlesRead, 0},
    };
    // In order: a NUL byte and a broken UTF-8 sequence are not text; blank text and a cue without
    // words are empty; a time without milliseconds, 61 seconds and a missing time line are bad
    // times; an end before its start and a start before the previous cue's are backward; a start
    // inside the previous cue overlaps; an end 1.5 s past 10 s is out of range, while 0.9 s past
    // is still read.
    for (const auto& c : cases) {
        SubtitleRead read = ParseSubtitles(c.text, false);
        CheckCueTimes(read, c.seconds);
        EXPECT_EQ(read.status, c.status) << c.text;
        if (c.cue > 0) {
            EXPECT_EQ(read.badCue, c.cue) << c.text;
        }
    }
    TempFolder folder;
    EXPECT_EQ(ReadSubtitleFile(folder.Write("zero.srt", "")).status, kSubtitlesEmpty);
    EXPECT_EQ(ReadSubtitleFile(folder.File("none.srt")).status, kSubtitlesMissing);
}

// Beside a recording anything may have the subtitles' name: a FIFO must not hang the read, a
// device must not be read forever, a file over the limit is not read at all.
TEST(SubtitleCues, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("fifo.srt").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(folder.File("fifo.vtt").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.File("zero.vtt").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File("folder.srt").c_str(), 0755), 0);
    const std::string big = folder.Write("big.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi.\n");
    // Truncating past the end grows the file with zero bytes, to one byte over the limit.
    ASSERT_EQ(truncate(big.c_str(), off_t(kMaxSubtitleBytes) + 1), 0);
    // A FIFO, a link to an endless device, a directory and an oversized file all give the same
    // status.
    for (const char* name : {"fifo.srt", "fifo.vtt", "zero.vtt", "folder.srt", "big.srt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadSubtitleFile(folder.File(name)).status, kSubtitlesUnreadable);
    }
    ASSERT_EQ(truncate(big.c_str(), off_t(kMaxSubtitleBytes)), 0);
    EXPECT_EQ(ReadSubtitleFile(big).status, kSubtitlesNotText); // read: NUL bytes after the cue
}

TEST(SubtitleCues, ASentenceWithoutEndRunsIntoTheNextCue) {
    const std::vector<SubtitleCue> cues = {
        {0.0, 2.0, "First part"}, {2.0, 4.0, "goes on. Second"}, {5.0, 6.0, "ends"}};
    const SentenceList sentences = CueSentences(cues);
    // The second sentence starts inside the second cue and, with no sentence end, runs across the
    // 4 to 5 s gap to the end of the last cue.
    ASSERT_EQ(sentences.size(), 2u);
    EXPECT_EQ(sentences[0].text, "First part goes on.");
    EXPECT_DOUBLE_EQ(sentences[0].start, 0.0);
    EXPECT_NEAR(sentences[0].end, 2.0 + 2.0 * 8 / 14, 1e-9); // characters: 8 of 8 + 6
    EXPECT_EQ(sentences[1].text, "Second ends");
    EXPECT_DOUBLE_EQ(sentences[1].end, 6.0);
}

} // namespace
