// Days of the (proleptic Gregorian) calendar as whole numbers, for the score history's dates
// and the review schedule: day 0 is 1970-01-01, one more per day, no time zones involved
// (the history holds local dates and the program compares them with the local date).
// wx-free; reentrant.
#pragma once

struct CalendarDate {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
};

// True for a date that exists (years 1-9999; February 29 only in leap years).
bool IsCalendarDate(int year, int month, int day);

// The day number of a date; the date must exist.
int DayNumber(const CalendarDate& date);

// The date of a day number (the inverse of DayNumber).
CalendarDate DateOfDay(int dayNumber);
