/*
 * Replays the history of each key through SM-2, collapsing each day's reviews into one step graded
 * by the weakest, and answers which available keys are due and when the next one is. A Walk holds
 * one key's pending day: addReview closes it when a new day arrives, and finishDay applies the
 * step, so finishDay must be called once more after the last record. DueReviews and NextDueDay
 * both filter keys by base name against the given names.
 */
#include "core/review/ReviewSchedule.h"

#include <algorithm>
#include <set>

namespace {

// A key's walk through its reviews: the day being collected and its weakest grade.
struct Walk {
    ReviewItem item;
    bool pending = false;
    int day = 0;
    ReviewGrade weakest = kGradeGood;
};

void finishDay(Walk& walk) {
    // Without a pending day nothing is stepped, so a second call never applies the same day twice.
    if (!walk.pending)
        return;
    ReviewItem& item = walk.item;
    item.state = Sm2Step(item.state, QualityOfGrade(walk.weakest));
    ++item.reviewDays;
    item.lastDay = walk.day;
    // A review on day 10 whose step gives an interval of 6 makes the key due on day 16.
    item.dueDay = walk.day + item.state.interval;
    item.lastGrade = walk.weakest;
    walk.pending = false;
}

void addReview(Walk& walk, int day, ReviewGrade grade) {
    if (walk.pending && day != walk.day)
        finishDay(walk);
    if (!walk.pending) {
        walk.pending = true;
        walk.day = day;
        walk.weakest = grade;
    }
    // Grades are ordered Again < Hard < Good, so min keeps the weakest: Good then Again on one day
    // steps with Again.
    walk.weakest = std::min(walk.weakest, grade);
    // reviews counts every line, while reviewDays counts only the days.
    ++walk.item.reviews;
}

template <typename Visit>
void forAvailable(const ReviewSchedule& schedule, const std::vector<std::string>& names,
                  Visit visit) {
    const std::set<std::string> available(names.begin(), names.end());
    for (const auto& [key, item] : schedule)
        if (available.count(ReviewKeyName(key)))
            visit(key, item);
}

} // namespace

ReviewSchedule ScheduleReviews(const ReviewHistory& history, int today) {
    std::map<std::string, Walk> walks;
    // Records are in date order; clamping to today keeps that order.
    for (const ReviewRecord& record : history.records)
        addReview(walks[record.key], std::min(record.day, today),
                  GradeOfReview(record.kind, record.stoppedEarly, record.score, record.total));
    ReviewSchedule schedule;
    for (auto& [key, walk] : walks) {
        finishDay(walk);
        // Walks come out of the map in key order, so the end hint appends each item without a
        // search.
        schedule.emplace_hint(schedule.end(), key, walk.item);
    }
    return schedule;
}

std::vector<DueReview> DueReviews(const ReviewSchedule& schedule, int today,
                                  const std::vector<std::string>& names) {
    std::vector<DueReview> due;
    forAvailable(schedule, names, [&](const std::string& key, const ReviewItem& item) {
        if (item.dueDay <= today)
            due.push_back({key, item.dueDay});
    });
    std::stable_sort(due.begin(), due.end(), [&](const DueReview& a, const DueReview& b) {
        if (a.dueDay != b.dueDay)
            return a.dueDay < b.dueDay;
        return schedule.at(a.key).state.easiness < schedule.at(b.key).state.easiness;
    }); // keys come in order from the map, so equal ones stay by key
    return due;
}

bool NextDueDay(const ReviewSchedule& schedule, int today, const std::vector<std::string>& names,
                int& day) {
    bool found = false;
    forAvailable(schedule, names, [&](const std::string&, const ReviewItem& item) {
        // found keeps the incoming value of day from ever being used as a candidate.
        if (item.dueDay > today && (!found || item.dueDay < day)) {
            day = item.dueDay;
            found = true;
        }
    });
    return found;
}
