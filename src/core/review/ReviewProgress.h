// What the practice list's charts show: the reviews of every day of the last weeks, and one
// phrase's scores over the dates. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/review/ReviewHistory.h"

constexpr int kProgressDays = 30;

// The number of reviews on each of the days days ending today: element 0 is today - days + 1,
// the last element today. A review is one key (a phrase or a sentence) practised on a day,
// however many lines it got that day, as the schedule counts (ReviewSchedule.h). A line dated
// after today counts as today's.
std::vector<int> ReviewsPerDay(const ReviewHistory& history, int today, int days);

struct ScorePoint {
    int day = 0;
    ReviewKind kind = kReviewDictation;
    int percent = 0; // rounded down
};

// The scores of name and its sentences in date order (dates after today as today's).
std::vector<ScorePoint> ScoreSeries(const ReviewHistory& history, const std::string& name,
                                    int today);
