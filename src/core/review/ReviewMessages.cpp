/*
 * Builds the Japanese status texts of today's reviews, turning a day number into a month and day
 * through DateOfDay.
 */
#include "core/review/ReviewMessages.h"

#include "core/library/CalendarDay.h"

std::string ReviewsLeftText(int left) {
    return "復習 残り " + std::to_string(left);
}

std::string NothingDueText(bool hasNext, int nextDay) {
    std::string text = "今日の復習はありません。";
    if (!hasNext)
        return text;
    const CalendarDate date = DateOfDay(nextDay);
    return text + "次は" + std::to_string(date.month) + "月" + std::to_string(date.day) +
           "日です。";
}
