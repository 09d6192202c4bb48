// The review schedule of every phrase and sentence in the history: SM-2 (see Sm2.h) run
// over each key's reviews in date order, graded by ReviewGrade.h.
//   - The reviews of one key on one day make one step of the model, graded by the weakest
//     of them: checking a phrase three times in a row until it is right is one review that
//     went badly, not three that went well (which would move it 15 days ahead at once).
//   - A review dated after today (written while the clock was ahead, then set back) counts
//     as today's, so that a wrong clock cannot push a phrase years away.
// wx-free; reentrant.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/review/ReviewHistory.h"
#include "core/review/Sm2.h"

struct ReviewItem {
    Sm2State state;
    int reviews = 0;                     // history lines (exercises) of the key
    int reviewDays = 0;                  // steps of the model
    int lastDay = 0;                     // of the last review (at most today)
    int dueDay = 0;                      // lastDay + state.interval
    ReviewGrade lastGrade = kGradeAgain; // of the last day's step
};

using ReviewSchedule = std::map<std::string, ReviewItem>; // by key

// today is a day number (core/library/CalendarDay.h).
ReviewSchedule ScheduleReviews(const ReviewHistory& history, int today);

struct DueReview {
    std::string key;
    int dueDay = 0;
};

// The keys due by today whose recording's base name (ReviewKeyName) is among names (the
// recordings the learner can open), most overdue first; of equally overdue ones, the harder
// (lower EF) first, then by key.
std::vector<DueReview> DueReviews(const ReviewSchedule& schedule, int today,
                                  const std::vector<std::string>& names);

// The first due day after today among the same keys; false when there is none.
bool NextDueDay(const ReviewSchedule& schedule, int today, const std::vector<std::string>& names,
                int& day);
