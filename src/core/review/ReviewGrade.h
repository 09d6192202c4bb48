// The grade of one exercise from its score, and the SM-2 quality of a grade (see Sm2.h).
//   dictation (words written right of the script's words):
//     all of them           good  (quality 4)
//     60 % or more          hard  (quality 3)
//     fewer than 60 %       again (quality 2)
//   shadowing (overall score out of 100):
//     85 or more            good  (quality 4)
//     60 or more            hard  (quality 3)
//     below 60              again (quality 2)
//   a shadowing take that stopped early ("shadowing-half"): again, whatever the score of the
//     part said, so that the review does not move on as if the phrase were known
// "Good" is quality 4, not 5: the interval then grows by the full factor while EF stays put;
// an exercise that fails is quality 2 ("wrong, but the answer seemed easy once seen"), so
// one lapse costs EF 0.32, not the 0.8 of a blank. wx-free; reentrant.
#pragma once

#include <string>
#include <string_view>

enum ReviewGrade { kGradeAgain = 0, kGradeHard = 1, kGradeGood = 2 };

enum ReviewKind { kReviewDictation = 0, kReviewShadowing = 1 };

// The grade of score out of total (total > 0).
ReviewGrade GradeOfScore(ReviewKind kind, int score, int total);
// The grade of a review: that of its score, again for a take that stopped early.
ReviewGrade GradeOfReview(ReviewKind kind, bool stoppedEarly, int score, int total);

int QualityOfGrade(ReviewGrade grade);

// The kind of a history line's kind field, and whether it is a shadowing take that stopped
// early; false for exercises that are not reviews.
bool ReviewKindOf(std::string_view kindField, ReviewKind& kind, bool& stoppedEarly);
