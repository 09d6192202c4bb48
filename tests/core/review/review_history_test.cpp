// Reading the reviews of history.tsv: both line forms, what is skipped and what is counted,
// the date order, and the keys of sentences.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "../library/TempFolder.h"
#include "ReviewFixture.h"
#include "core/library/ScoreHistory.h"
#include "core/review/ReviewHistory.h"
#include "core/review/ReviewSchedule.h"
#include "core/sentences/SentenceKeys.h"

namespace {

TEST(ReviewHistory, ReadsBothFormsInDateOrderAndSkipsWhatIsNoReview) {
    const std::string text =
        HistoryRow("2026-06-03 08:00:00", "c", 70, 100, "shadowing") +
        "2026-06-01 09:30:15\ta\t4\t5\r\n" // an older version's line: a dictation
        + "\n" + HistoryRow("2026-06-02 10:00:00", "b", 1, 1, "words") // another exercise
        + HistoryRow("2026-06-02 10:00:00", "b", 0, 0, "dictation")    // an empty script
        + "garbage\n" + HistoryRow("2026-06-31 10:00:00", "x", 1, 2, "dictation") +
        HistoryRow("2026-06-02 10:00:00", "long#2", 2, 3, "dictation") +
        HistoryRow("2026-06-02 10:00:00", "long#1", 3, 3, "dictation") + // same second
        HistoryRow("2026-06-02 09:59:59", "d", 1, 3, "dictation");
    const ReviewHistory history = ReadReviewHistory(text);
    EXPECT_EQ(history.malformedLines, 2);
    std::vector<std::string> keys;
    for (const ReviewRecord& record : history.records)
        keys.push_back(record.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "d", "long#2", "long#1", "c"}));
    ASSERT_EQ(history.records.size(), 5u);
    const ReviewRecord& a = history.records[0];
    EXPECT_EQ(a.day, Day("2026-06-01"));
    EXPECT_EQ(a.second, 9 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(a.kind, kReviewDictation);
    EXPECT_EQ(a.score, 4);
    EXPECT_EQ(a.total, 5);
    EXPECT_EQ(history.records[4].kind, kReviewShadowing);
}

TEST(ReviewHistory, FileStatusesAndTheFileLeftAsItWas) {
    TempFolder folder;
    ReviewHistory history;
    history.malformedLines = 3;
    EXPECT_EQ(ReadReviewHistoryFile(folder.File("history.tsv"), history), kHistoryMissing);
    EXPECT_TRUE(history.records.empty());
    EXPECT_EQ(history.malformedLines, 0);

    const std::string text = HistoryRow("2026-06-01 09:00:00", "a", 4, 5, "dictation") + "bad\n";
    folder.Write("history.tsv", text);
    EXPECT_EQ(ReadReviewHistoryFile(folder.File("history.tsv"), history), kHistoryRead);
    EXPECT_EQ(history.records.size(), 1u);
    EXPECT_EQ(history.malformedLines, 1);
    std::ifstream in(folder.File("history.tsv"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

    ASSERT_EQ(mkdir(folder.File("folder.tsv").c_str(), 0755), 0);
    EXPECT_EQ(ReadReviewHistoryFile(folder.File("folder.tsv"), history), kHistoryUnreadable);
}

// The review and the sentences read a key the same way: a sentence key names its recording,
// any other key is a name of its own.
TEST(ReviewHistory, SentenceKeysNameTheirRecording) {
    const struct {
        const char* key;
        const char* name; // ReviewKeyName's answer
        int number;       // ParseSentenceKey's, 0 when it is no sentence key
    } cases[] = {{"ph#3", "ph", 3},     {"ph#12", "ph", 12},
                 {"a#b#2", "a#b", 2},   {"ph#999999", "ph", 999999},
                 {"日本#1", "日本", 1}, {"ph", "ph", 0},
                 {"a#b", "a#b", 0},     {"a#0", "a#0", 0},
                 {"a#03", "a#03", 0},   {"a#1234567", "a#1234567", 0},
                 {"a#", "a#", 0},       {"#3", "#3", 0},
                 {"a#3x", "a#3x", 0},   {"a#-1", "a#-1", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReviewKeyName(c.key), c.name) << c.key;
        std::string name;
        int number = 0;
        EXPECT_EQ(ParseSentenceKey(c.key, name, number), c.number > 0) << c.key;
        if (c.number > 0) {
            EXPECT_EQ(name, c.name) << c.key;
            EXPECT_EQ(number, c.number) << c.key;
        }
    }
}

// A learner's history of 1,000,000 lines (about 38 MB): years of reviews of many phrases, the
// newest lines saying that "daily" was checked perfectly today. The schedule and the library's
// scores give today's truth, and a history larger than what is read keeps its newest lines.
TEST(ReviewHistory, ALongHistoryGivesTodaysTruth) {
    TempFolder folder;
    const std::string path = folder.File("history.tsv");
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 999998; ++i)
            out << "2008-01-15 10:00:00\tphrase" << i % 5000 << "\t0\t5\tdictation\n";
        out << "2008-01-15 10:00:00\tdaily\t0\t5\tdictation\n";
        out << "2026-06-30 09:00:00\tdaily\t5\t5\tdictation\n";
    }
    const int today = Day("2026-06-30");
    ReviewHistory history;
    ASSERT_EQ(ReadReviewHistoryFile(path, history), kHistoryRead);
    EXPECT_EQ(history.malformedLines, 0);
    EXPECT_EQ(history.records.size(), 1000000u);
    const ReviewSchedule schedule = ScheduleReviews(history, today);
    EXPECT_EQ(schedule.at("daily").lastDay, today);
    EXPECT_GT(schedule.at("daily").dueDay, today);
    EXPECT_TRUE(DueReviews(schedule, today, {"daily"}).empty());
    HistorySummary summary;
    ASSERT_EQ(ReadHistoryFile(path, summary), kHistoryRead);
    EXPECT_EQ(summary.dictation.at("daily").tries, 2);
    EXPECT_EQ(summary.dictation.at("daily").lastScore, 5);

    // Beyond the limit the newest whole lines are read, the older ones counted as one line.
    const std::string newest = "2026-06-30 09:00:00\tdaily\t5\t5\tdictation\n";
    std::string text;
    bool cut = false;
    ASSERT_EQ(ReadHistoryText(path, text, cut, 100), kHistoryRead);
    EXPECT_TRUE(cut);
    EXPECT_EQ(text, "2008-01-15 10:00:00\tdaily\t0\t5\tdictation\n" + newest);
    ASSERT_EQ(ReadHistoryText(path, text, cut, newest.size()), kHistoryRead);
    EXPECT_EQ(text, newest); // the limit just holds the last line
    ASSERT_EQ(ReadHistoryText(path, text, cut, newest.size() - 1), kHistoryRead);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(cut);
}

} // namespace
