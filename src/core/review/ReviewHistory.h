// The reviews of the score history: every dictation check and every scored shadowing take
// (whole, or stopped early) of history.tsv (see core/library/ScoreHistory.h), in the order they
// happened. The file is the only record of the schedule: nothing else is written, everything is
// read from it again. Lines that cannot be read are skipped and counted; lines of other exercises
// and checks of an empty script (total 0) are no reviews and are passed over. wx-free; reentrant.
#pragma once

#include <string>
#include <vector>

#include "core/review/ReviewGrade.h"

struct ReviewRecord {
    int day = 0;     // the line's date as a day number (core/library/CalendarDay.h)
    int second = 0;  // of that day
    std::string key; // the history's name column: "<name>" or "<name>#K"
    ReviewKind kind = kReviewDictation;
    bool stoppedEarly = false; // a shadowing take that stopped early: graded again, no score
    int score = 0;
    int total = 1; // > 0
};

struct ReviewHistory {
    // Ordered by date and time; lines of the same second keep the file's order. Lines written
    // out of order (histories joined by hand, a clock set back) are thus put in date order.
    std::vector<ReviewRecord> records;
    int malformedLines = 0; // empty lines are not counted
};

ReviewHistory ReadReviewHistory(const std::string& text);

// Reads path (see ReadHistoryText for its status codes and size limit: a longer file is read
// from its newest end and the older lines counted as one malformed line).
int ReadReviewHistoryFile(const std::string& path, ReviewHistory& history);

// The recording's base name of a key: "<name>" for a sentence key "<name>#K"
// (ParseSentenceKey), the key itself otherwise ("a#b", "a#0", "a#03" and "a#1234567" are
// names of their own).
std::string ReviewKeyName(const std::string& key);
