// The texts of "今日の復習": what is left today and the day of the next review. UTF-8;
// wx-free; reentrant.
#pragma once

#include <string>

// "復習 残り N"
std::string ReviewsLeftText(int left);

// "今日の復習はありません。次は M月D日です。" for the day number nextDay, or only
// "今日の復習はありません。" when no review is scheduled (hasNext false).
std::string NothingDueText(bool hasNext, int nextDay);
