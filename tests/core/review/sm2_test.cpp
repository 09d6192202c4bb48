// SM-2 against sequences worked by hand, and the grades of scores at their boundaries.
#include <gtest/gtest.h>

#include <vector>

#include "core/review/ReviewGrade.h"
#include "core/review/Sm2.h"

namespace {

// The state expected after one step, with easiness in hundredths (250 stands for 2.5).
struct Expected {
    int repetitions, easiness, interval;
};

struct Sequence {
    const char* what;
    std::vector<int> qualities;
    // There is one entry for each quality, and they are checked in the same order.
    std::vector<Expected> after; // the state after each review
};

// Worked by hand: EF' = EF + 10 - m(8 + 2m) hundredths with m = 5 - q, floor 130;
// intervals 1, 6, then round(I * EF') half up.
const Sequence kSequences[] = {
    {"good every time",
     {4, 4, 4, 4, 4},
     {{1, 250, 1}, {2, 250, 6}, {3, 250, 15}, {4, 250, 38}, {5, 250, 95}}}, // 37.5 -> 38
    {"hard every time",
     {3, 3, 3, 3},
     {{1, 236, 1}, {2, 222, 6}, {3, 208, 12}, {4, 194, 23}}}, // 12.48 -> 12, 23.28 -> 23
    {"a lapse starts the intervals again with a lower EF",
     {4, 4, 2, 4, 4, 4},
     {{1, 250, 1}, {2, 250, 6}, {0, 218, 1}, {1, 218, 1}, {2, 218, 6}, {3, 218, 13}}},
    {"lapses stop at EF 1.3",
     {2, 2, 2, 2, 2, 4, 4, 4},
     {{0, 218, 1},
      {0, 186, 1},
      {0, 154, 1},
      {0, 130, 1}, // 122 held at 130
      {0, 130, 1},
      {1, 130, 1},
      {2, 130, 6},
      {3, 130, 8}}}, // 7.8 -> 8
    {"perfect answers raise EF", {5, 5, 5}, {{1, 260, 1}, {2, 270, 6}, {3, 280, 17}}},
    {"a blank and out-of-range qualities",
     {0, 1, 9, -3},
     {{0, 170, 1}, {0, 130, 1}, {1, 140, 1}, {0, 130, 1}}},
};

// Each sequence starts from a default `Sm2State`. Quality 4 gives m = 1, so the change is 10 -
// 1*10 = 0. The first expected easiness of 250 therefore shows that the default state starts at
// 250.
TEST(Sm2, HandWorkedSequences) {
    for (const Sequence& sequence : kSequences) {
        Sm2State state;
        for (size_t i = 0; i < sequence.qualities.size(); ++i) {
            state = Sm2Step(state, sequence.qualities[i]);
            const Expected& e = sequence.after[i];
            EXPECT_EQ(state.repetitions, e.repetitions) << sequence.what << ", review " << i + 1;
            EXPECT_EQ(state.easiness, e.easiness) << sequence.what << ", review " << i + 1;
            EXPECT_EQ(state.interval, e.interval) << sequence.what << ", review " << i + 1;
        }
    }
}

// Sixty perfect answers raise easiness by 10 each time and multiply the interval, but the interval
// stops at `kSm2MaxInterval`. Repetitions keep counting up to 60.
TEST(Sm2, IntervalsStopGrowingAtTheirLimit) {
    Sm2State state;
    for (int i = 0; i < 60; ++i)
        state = Sm2Step(state, 5);
    EXPECT_EQ(state.interval, kSm2MaxInterval);
    EXPECT_EQ(state.repetitions, 60);
}

// For dictation, only a full score is Good, 60% or more is Hard, and less is Again. For shadowing,
// Good starts at 85% and Hard at 60%. 299999/300000 staying Hard shows that the percent is not
// rounded up to 100.
TEST(ReviewGrade, ScoresAtTheBoundaries) {
    const struct {
        ReviewKind kind;
        int score, total;
        ReviewGrade grade;
    } cases[] = {
        {kReviewDictation, 5, 5, kGradeGood},           {kReviewDictation, 4, 5, kGradeHard},
        {kReviewDictation, 99, 100, kGradeHard},        {kReviewDictation, 3, 5, kGradeHard},
        {kReviewDictation, 59, 100, kGradeAgain},       {kReviewDictation, 2, 5, kGradeAgain},
        {kReviewDictation, 0, 1, kGradeAgain},          {kReviewShadowing, 100, 100, kGradeGood},
        {kReviewShadowing, 85, 100, kGradeGood},        {kReviewShadowing, 84, 100, kGradeHard},
        {kReviewShadowing, 60, 100, kGradeHard},        {kReviewShadowing, 59, 100, kGradeAgain},
        {kReviewDictation, 299999, 300000, kGradeHard}, // no rounding up to 100 %
    };
    for (const auto& c : cases)
        EXPECT_EQ(GradeOfScore(c.kind, c.score, c.total), c.grade)
            << c.kind << " " << c.score << "/" << c.total;
    // With the flag true, even 100/100 gives Again. With the flag false, the grade is the score's
    // own grade.
    EXPECT_EQ(GradeOfReview(kReviewShadowing, true, 100, 100), kGradeAgain);
    EXPECT_EQ(GradeOfReview(kReviewShadowing, false, 100, 100), kGradeGood);
    // The three grades map to qualities 2, 3 and 4. By the formula, 2 sets repetitions back to
    // zero and lowers easiness by 32 (250 to 218), 3 lowers it by 14, and 4 leaves it as it is.
    EXPECT_EQ(QualityOfGrade(kGradeAgain), 2);
    EXPECT_EQ(QualityOfGrade(kGradeHard), 3);
    EXPECT_EQ(QualityOfGrade(kGradeGood), 4);
}

} // namespace
