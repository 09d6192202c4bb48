// The practice list's rows from the library and the history: scores, reviews, due days, and
// the three orders.
#include <gtest/gtest.h>

#include "ReviewFixture.h"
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
    EXPECT_EQ(gamma.reviews, 3);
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

} // namespace
