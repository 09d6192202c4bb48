// The practice list's rows from the library and the history: scores, reviews, due days, and
// the three orders.
#include <gtest/gtest.h>

#include "../library/TempFolder.h"
#include "ReviewFixture.h"
#include "core/library/SentenceRecordings.h"
#include "core/review/PracticeList.h"

namespace {

const int kToday = Day("2026-06-30");

std::vector<std::string> Names(const std::vector<PracticeRow>& rows) {
    std::vector<std::string> names;
    for (const PracticeRow& row : rows)
        names.push_back(row.entry.name);
    return names;
}

class PracticeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"zeta", "alpha", "beta", "gamma", "delta", "newone"}) {
            LibraryEntry entry;
            entry.name = name;
            entry.translation = std::string("訳 ") + name;
            m_entries.push_back(entry);
        }
        const std::string text =
            HistoryRow("2026-05-02 20:00:00", "alpha", 5, 5, "dictation") +
            HistoryRow("2026-05-03 20:00:00", "alpha", 70, 100, "shadowing") +
            HistoryRow("2026-05-04 20:00:00", "alpha", 90, 100, "shadowing") +
            HistoryRow("2026-06-01 21:00:00", "beta", 50, 100, "shadowing") +
            HistoryRow("2026-06-20 19:00:00", "gamma", 4, 5, "dictation") +
            HistoryRow("2026-06-21 19:00:00", "gamma", 3, 5, "dictation") +
            HistoryRow("2026-06-21 19:05:00", "gamma", 3, 5, "dictation") + // the same review
            HistoryRow("2026-06-22 19:00:00", "gamma", 99, 100, "shadowing") +
            HistoryRow("2026-06-24 18:00:00", "delta#1", 5, 5, "dictation") +
            HistoryRow("2026-06-25 18:00:00", "delta#2", 1, 5, "dictation") +
            HistoryRow("2026-06-29 07:00:00", "zeta", 5, 5, "dictation") +
            HistoryRow("2026-06-29 07:00:00", "other", 0, 5, "dictation"); // not in the library
        m_history = ReadReviewHistory(text);
        m_rows = MakePracticeRows(m_entries, m_history, ScheduleReviews(m_history, kToday));
    }

    const PracticeRow& Row(const std::string& name) const {
        for (const PracticeRow& row : m_rows)
            if (row.entry.name == name)
                return row;
        throw std::out_of_range(name);
    }

    std::vector<LibraryEntry> m_entries;
    ReviewHistory m_history;
    std::vector<PracticeRow> m_rows;
};

TEST_F(PracticeListTest, RowsHoldLastAndBestScoresReviewsAndTheDueDay) {
    ASSERT_EQ(Names(m_rows),
              (std::vector<std::string>{"zeta", "alpha", "beta", "gamma", "delta", "newone"}));
    const PracticeRow& gamma = Row("gamma");
    EXPECT_EQ(gamma.entry.translation, "訳 gamma");
    EXPECT_EQ(gamma.reviews, 3); // days it was practised on
    EXPECT_EQ(gamma.lastDictation.score, 3);
    EXPECT_EQ(gamma.bestDictation.score, 4);
    EXPECT_EQ(gamma.lastShadowing.Percent(), 99);
    EXPECT_EQ(gamma.bestShadowing.Percent(), 99);
    EXPECT_TRUE(gamma.scheduled);

    const PracticeRow& alpha = Row("alpha");
    EXPECT_EQ(alpha.lastShadowing.Percent(), 90);
    EXPECT_EQ(alpha.bestShadowing.Percent(), 90);
    EXPECT_EQ(alpha.bestDictation.Percent(), 100);
    // good, hard (EF 2.36), good: 1, 6, then 6 * 2.36 = 14 days from 05-04
    EXPECT_EQ(alpha.dueDay, Day("2026-05-18"));

    const PracticeRow& delta = Row("delta"); // its sentences, the earlier due of the two
    EXPECT_EQ(delta.reviews, 2);
    EXPECT_EQ(delta.lastDictation.Percent(), 20);
    EXPECT_EQ(delta.bestDictation.Percent(), 100);
    EXPECT_EQ(delta.dueDay, Day("2026-06-25"));

    const PracticeRow& newone = Row("newone");
    EXPECT_FALSE(newone.scheduled);
    EXPECT_EQ(newone.reviews, 0);
    EXPECT_FALSE(newone.lastDictation.Present());
}

TEST_F(PracticeListTest, SortsByDueWeaknessOrName) {
    const struct {
        PracticeOrder order;
        std::vector<std::string> names;
    } cases[] = {
        // due: alpha 05-18, beta 06-02, delta 06-25, zeta 06-30, gamma 07-05 (hard, hard,
        // good: EF 2.22, 6 * 2.22 = 13 days from 06-22); never reviewed last

        {kOrderByDue, {"alpha", "beta", "delta", "zeta", "gamma", "newone"}},
        // lowest last score: delta 20, beta 50, gamma 60, alpha 90, zeta 100, none
        {kOrderByWeakness, {"delta", "beta", "gamma", "alpha", "zeta", "newone"}},
        {kOrderByName, {"alpha", "beta", "delta", "gamma", "newone", "zeta"}},
    };
    for (const auto& c : cases) {
        std::vector<PracticeRow> rows = m_rows;
        SortPracticeRows(rows, c.order);
        EXPECT_EQ(Names(rows), c.names) << c.order;
    }
}

// Recordings practised sentence by sentence, beside a plain phrase: one row each with its
// sentences, how many were practised, the earliest due day of its sentences and the last
// scores of the sentence practised last; a recording whose file is gone is neither listed nor
// due; one saved with a script in the program folder is listed once, as a recording.
TEST(PracticeListSentences, ARecordingIsOneRowOfItsSentences) {
    TempFolder folder;
    const std::string podcast = folder.Write("podcast.mp3", "ID3\4\0\0\0\0\0\0\0\0");
    const std::string lecture = folder.Write("lecture.wav", WavStart());
    std::vector<LibraryEntry> entries(2);
    entries[0].name = "phrase";
    entries[1].name = "lecture"; // with a .ScrTrn in the program folder
    entries[1].translation = "訳";
    AddSentenceRecordings(entries,
                          ParseSentenceRecordings("podcast\t320\t" + podcast + "\n" + "gone\t5\t" +
                                                  folder.File("gone.wav") + "\n" + "lecture\t40\t" +
                                                  lecture + "\n"));
    const std::string text =
        HistoryRow("2026-06-01 20:00:00", "podcast#1", 5, 5, "dictation") +    // due 06-02
        HistoryRow("2026-06-10 20:00:00", "podcast#2", 4, 5, "dictation") +    // due 06-11
        HistoryRow("2026-06-10 20:05:00", "podcast#2", 80, 100, "shadowing") + //
        HistoryRow("2026-06-15 20:00:00", "phrase", 3, 4, "dictation") +       // due 06-16
        HistoryRow("2026-06-18 20:00:00", "podcast#400", 1, 5, "dictation") +  // cut anew since
        HistoryRow("2026-06-20 20:00:00", "podcast#12", 2, 5, "dictation") +   // due 06-21
        HistoryRow("2026-06-21 20:00:00", "lecture#3", 60, 100, "shadowing") +
        HistoryRow("2026-06-22 20:00:00", "gone#1", 1, 5, "dictation");
    const ReviewHistory history = ReadReviewHistory(text);
    const ReviewSchedule schedule = ScheduleReviews(history, kToday);
    const std::vector<PracticeRow> rows = MakePracticeRows(entries, history, schedule);
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"phrase", "podcast", "lecture"}));

    const struct {
        const char* name;
        int sentences, practised, reviews;
        const char* due;
        int lastDictation, bestDictation, lastShadowing, bestShadowing; // percent; -1: none
        std::string path;
    } cases[] = {
        {"phrase", 0, 0, 1, "2026-06-16", 75, 75, -1, -1, ""},
        // sentence 2's dictation and shadowing of 06-10 are one review
        {"podcast", 320, 3, 4, "2026-06-02", 40, 100, -1, 80, podcast},
        {"lecture", 40, 1, 1, "2026-06-22", -1, -1, 60, 60, lecture},
    };
    auto percent = [](const ScoreMark& mark) { return mark.Present() ? mark.Percent() : -1; };
    for (size_t i = 0; i < rows.size(); ++i) {
        const PracticeRow& row = rows[i];
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.entry.sentences, c.sentences);
        EXPECT_EQ(row.sentencesPractised, c.practised);
        EXPECT_EQ(row.reviews, c.reviews);
        EXPECT_EQ(row.dueDay, Day(c.due));
        EXPECT_EQ(percent(row.lastDictation), c.lastDictation);
        EXPECT_EQ(percent(row.bestDictation), c.bestDictation);
        EXPECT_EQ(percent(row.lastShadowing), c.lastShadowing);
        EXPECT_EQ(percent(row.bestShadowing), c.bestShadowing);
        EXPECT_EQ(row.entry.wavPath, c.path);
    }
    EXPECT_TRUE(rows[2].entry.translation.empty()); // the recording, not the saved phrase

    // "今日の復習" offers the sentences of the recordings that are there, not the gone one's.
    std::vector<std::string> due;
    for (const DueReview& review : DueReviews(schedule, kToday, EntryNames(entries)))
        due.push_back(review.key);
    EXPECT_EQ(due, (std::vector<std::string>{"podcast#1", "podcast#2", "phrase", "podcast#400",
                                             "podcast#12", "lecture#3"}));
}

} // namespace
