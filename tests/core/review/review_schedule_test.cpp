// The schedule from a made-up history of 60 days (2026-05-02 to today, 2026-06-30): lines out
// of order, an older version's lines, malformed ones, a clock that was ahead and set back,
// a sentence of a long recording and a phrase whose recording is gone. Every date below is
// worked by hand with the SM-2 steps of sm2_test.cpp.
#include <gtest/gtest.h>

#include "ReviewFixture.h"
#include "core/review/ReviewMessages.h"
#include "core/review/ReviewProgress.h"
#include "core/review/ReviewSchedule.h"

namespace {

const int kToday = Day("2026-06-30");

const std::vector<std::string> kLibrary = {"alpha", "beta",    "gamma", "delta",
                                           "eta",   "epsilon", "zeta",  "newone"};

std::string SixtyDays() {
    return
        // alpha, good four times, the lines out of order: due 05-03, 05-09, 05-24, then
        // 38 days later.
        HistoryRow("2026-05-24 20:00:00", "alpha", 5, 5, "dictation") +
        "2026-05-02 20:00:00\talpha\t5\t5\n" + // an older version's line
        HistoryRow("2026-05-09 20:00:00", "alpha", 5, 5, "dictation") +
        HistoryRow("2026-05-03 20:00:00", "alpha", 5, 5, "dictation") +
        // its recording is gone: never due
        HistoryRow("2026-05-10 20:00:00", "gone", 40, 100, "shadowing") +
        // beta failed once, four weeks ago
        HistoryRow("2026-06-01 21:00:00", "beta", 50, 100, "shadowing") + "garbage\n" +
        HistoryRow("2026-06-31 10:00:00", "beta", 1, 1, "dictation") + // no such day
        // gamma hard twice: EF 2.22, 6 days
        HistoryRow("2026-06-20 19:00:00", "gamma", 4, 5, "dictation") +
        HistoryRow("2026-06-21 19:00:00", "gamma", 3, 5, "dictation") +
        // sentence 2 of a long recording
        HistoryRow("2026-06-25 18:00:00", "delta#2", 1, 5, "dictation") +
        "2026-06-26 18:00:00\tdelta\t1\n" + // three columns
        // epsilon: the clock was ahead for the second review, then set back
        HistoryRow("2026-07-15 08:00:00", "epsilon", 5, 5, "dictation") +
        HistoryRow("2026-06-29 08:00:00", "epsilon", 5, 5, "dictation") +
        // eta and zeta both due today; eta lapsed, so it is the harder
        HistoryRow("2026-06-29 07:00:00", "zeta", 5, 5, "dictation") +
        HistoryRow("2026-06-29 07:30:00", "eta", 2, 5, "dictation") +
        HistoryRow("2026-06-29 07:40:00", "theta", 1, 1, "words"); // no review
}

TEST(ReviewSchedule, SixtyDaysGiveTheDueListMostOverdueFirst) {
    const ReviewHistory history = ReadReviewHistory(SixtyDays());
    EXPECT_EQ(history.malformedLines, 3);
    const ReviewSchedule schedule = ScheduleReviews(history, kToday);

    const ReviewItem& alpha = schedule.at("alpha");
    EXPECT_EQ(alpha.reviews, 4);
    EXPECT_EQ(alpha.state.repetitions, 4);
    EXPECT_EQ(alpha.state.interval, 38);
    EXPECT_EQ(alpha.lastDay, Day("2026-05-24"));
    EXPECT_EQ(alpha.dueDay, Day("2026-07-01"));
    EXPECT_EQ(schedule.at("gamma").state.easiness, 222);
    EXPECT_EQ(schedule.at("gamma").dueDay, Day("2026-06-27"));
    // The review dated in the future counts as today's.
    EXPECT_EQ(schedule.at("epsilon").lastDay, kToday);
    EXPECT_EQ(schedule.at("epsilon").dueDay, Day("2026-07-06"));
    EXPECT_EQ(schedule.count("theta"), 0u);

    std::vector<std::pair<std::string, int>> due;
    for (const DueReview& review : DueReviews(schedule, kToday, kLibrary))
        due.push_back({review.key, review.dueDay});
    EXPECT_EQ(due, (std::vector<std::pair<std::string, int>>{{"beta", Day("2026-06-02")},
                                                             {"delta#2", Day("2026-06-26")},
                                                             {"gamma", Day("2026-06-27")},
                                                             {"eta", kToday},
                                                             {"zeta", kToday}}));
    int next = 0;
    ASSERT_TRUE(NextDueDay(schedule, kToday, kLibrary, next));
    EXPECT_EQ(next, Day("2026-07-01"));
    EXPECT_EQ(NothingDueText(true, next), "今日の復習はありません。次は7月1日です。");
    EXPECT_EQ(ReviewsLeftText(5), "復習 残り 5");

    // By epsilon's due day everything is due; with none of their recordings left, nothing.
    EXPECT_EQ(DueReviews(schedule, Day("2026-07-06"), kLibrary).size(), 7u);
    EXPECT_TRUE(DueReviews(schedule, kToday, {"gone#1", "newone"}).empty());
    EXPECT_FALSE(NextDueDay(schedule, kToday, {"newone"}, next));
    EXPECT_EQ(NothingDueText(false, 0), "今日の復習はありません。");
}

TEST(ReviewSchedule, OneDaysReviewsAreOneStepGradedByTheWeakest) {
    const std::string text = HistoryRow("2026-06-10 20:00:00", "p", 2, 5, "dictation") +
                             HistoryRow("2026-06-10 20:01:00", "p", 5, 5, "dictation") +
                             HistoryRow("2026-06-10 20:05:00", "p", 90, 100, "shadowing") +
                             HistoryRow("2026-06-11 07:00:00", "p", 5, 5, "dictation") +
                             HistoryRow("2026-06-11 07:01:00", "p", 85, 100, "shadowing");
    const ReviewSchedule schedule = ScheduleReviews(ReadReviewHistory(text), kToday);
    const ReviewItem& p = schedule.at("p");
    EXPECT_EQ(p.reviews, 5);
    EXPECT_EQ(p.reviewDays, 2);
    // 06-10 again (EF 2.18, 1 day), 06-11 good (first pass: 1 day).
    EXPECT_EQ(p.state.easiness, 218);
    EXPECT_EQ(p.state.repetitions, 1);
    EXPECT_EQ(p.dueDay, Day("2026-06-12"));
    EXPECT_EQ(p.lastGrade, kGradeGood);
}

TEST(ReviewSchedule, AClockSetBackReordersTheReviewsAndNeverSchedulesBackwards) {
    // Written in this order: the clock said 06-20, then was set back to 06-12.
    const std::string text = HistoryRow("2026-06-20 20:00:00", "p", 5, 5, "dictation") +
                             HistoryRow("2026-06-12 20:00:00", "p", 5, 5, "dictation") +
                             HistoryRow("2026-06-13 20:00:00", "p", 5, 5, "dictation");
    const ReviewItem p = ScheduleReviews(ReadReviewHistory(text), kToday).at("p");
    EXPECT_EQ(p.lastDay, Day("2026-06-20"));
    EXPECT_EQ(p.state.interval, 15); // 1, 6, 15 in date order
    EXPECT_EQ(p.dueDay, Day("2026-07-05"));
}

TEST(ReviewProgress, ReviewsPerDayOfTheLastThirtyDaysAndOnePhrasesScores) {
    const ReviewHistory history = ReadReviewHistory(SixtyDays());
    const std::vector<int> perDay = ReviewsPerDay(history, kToday, kProgressDays);
    ASSERT_EQ(perDay.size(), 30u);
    std::vector<int> expected(30, 0);
    expected[0] = 1;  // 06-01 beta
    expected[19] = 1; // 06-20 gamma
    expected[20] = 1; // 06-21 gamma
    expected[24] = 1; // 06-25 delta#2
    expected[28] = 3; // 06-29 epsilon, zeta, eta
    expected[29] = 1; // epsilon's review dated 07-15
    EXPECT_EQ(perDay, expected);

    const std::vector<ScorePoint> gamma = ScoreSeries(history, "gamma", kToday);
    ASSERT_EQ(gamma.size(), 2u);
    EXPECT_EQ(gamma[0].day, Day("2026-06-20"));
    EXPECT_EQ(gamma[0].percent, 80);
    EXPECT_EQ(gamma[1].percent, 60);
    const std::vector<ScorePoint> delta = ScoreSeries(history, "delta", kToday);
    ASSERT_EQ(delta.size(), 1u); // its sentence's
    EXPECT_EQ(delta[0].percent, 20);
}

// A review is a key practised on a day: a phrase checked three times that day is one, two
// sentences of a recording are two.
TEST(ReviewProgress, EachKeyCountsOnceADay) {
    const ReviewHistory history =
        ReadReviewHistory(HistoryRow("2026-06-29 07:00:00", "zeta", 1, 5, "dictation") +
                          HistoryRow("2026-06-29 07:01:00", "zeta", 3, 5, "dictation") +
                          HistoryRow("2026-06-29 07:02:00", "zeta", 60, 100, "shadowing") +
                          HistoryRow("2026-06-29 08:00:00", "delta#1", 5, 5, "dictation") +
                          HistoryRow("2026-06-29 08:05:00", "delta#2", 5, 5, "dictation") +
                          HistoryRow("2026-06-30 09:00:00", "zeta", 5, 5, "dictation"));
    const std::vector<int> perDay = ReviewsPerDay(history, kToday, 3);
    EXPECT_EQ(perDay, (std::vector<int>{0, 3, 1}));
}

} // namespace
