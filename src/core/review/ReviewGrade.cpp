/*
 * Turns a score into a grade by percentage thresholds, a grade into an SM-2 quality, and a history
 * kind field into a review kind. Thresholds are compared exactly by cross-multiplication, so no
 * percentage is rounded.
 */
#include "core/review/ReviewGrade.h"

#include "core/library/ScoreHistory.h"

namespace {

constexpr int kAgainBelowPercent = 60;
constexpr int kShadowingGoodPercent = 85;

// score / total >= percent / 100, without rounding
bool atLeast(int score, int total, int percent) {
    // With 17 of 20 and percent 85, 1700 >= 1700, so a shadowing score of exactly 85 is good.
    return static_cast<long long>(score) * 100 >= static_cast<long long>(total) * percent;
}

} // namespace

ReviewGrade GradeOfScore(ReviewKind kind, int score, int total) {
    const int goodPercent = kind == kReviewDictation ? 100 : kShadowingGoodPercent;
    if (atLeast(score, total, goodPercent))
        return kGradeGood;
    return atLeast(score, total, kAgainBelowPercent) ? kGradeHard : kGradeAgain;
}

ReviewGrade GradeOfReview(ReviewKind kind, bool stoppedEarly, int score, int total) {
    return stoppedEarly ? kGradeAgain : GradeOfScore(kind, score, total);
}

int QualityOfGrade(ReviewGrade grade) {
    static const int kQuality[] = {2, 3, 4};
    return kQuality[grade];
}

bool ReviewKindOf(std::string_view kindField, ReviewKind& kind, bool& stoppedEarly) {
    // stoppedEarly is written on every call and is false unless the field is the half kind, which
    // is then treated as shadowing.
    stoppedEarly = kindField == kShadowingHalfKind;
    if (kindField == kDictationKind)
        kind = kReviewDictation;
    else if (kindField == kShadowingKind || stoppedEarly)
        kind = kReviewShadowing;
    else
        return false;
    return true;
}
