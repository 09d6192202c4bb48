// Day numbers of calendar dates: known days, which dates exist, and every day of four
// centuries one after the other.
#include <gtest/gtest.h>

#include "core/library/CalendarDay.h"

namespace {

// DayNumber counts days from 1970-01-01, so that date is zero and earlier dates are negative; the
// last two rows pin both ends of the range IsCalendarDate accepts, years 1 to 9999.
TEST(CalendarDay, KnownDaysAndWhichDatesExist) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(DayNumber({2026, 6, 30}), 20634);
    EXPECT_EQ(DayNumber({1, 1, 1}), -719162);
    EXPECT_EQ(DayNumber({9999, 12, 31}), 2932896);

    // 1900 has no 29 February because a century year is leap only when divisible by 400, while
    // 2000 has one; month 0, day 0, year 0 and year 10000 all fall outside.
    const struct {
        int year, month, day;
        bool exists;
    } dates[] = {{2024, 2, 29, true},  {2026, 2, 29, false}, {1900, 2, 29, false},
                 {2000, 2, 29, true},  {2026, 4, 31, false}, {2026, 12, 31, true},
                 {2026, 13, 1, false}, {2026, 0, 1, false},  {2026, 1, 0, false},
                 {0, 1, 1, false},     {10000, 1, 1, false}};
    for (const auto& d : dates)
        EXPECT_EQ(IsCalendarDate(d.year, d.month, d.day), d.exists)
            << d.year << "-" << d.month << "-" << d.day;
}

TEST(CalendarDay, EveryDateIsTheDayAfterThePreviousAndComesBack) {
    // Starting one day before 1900-01-01 and adding one per date proves that no day is skipped or
    // repeated, across the century rules of 1900, 2000 and 2100.
    int expected = DayNumber({1899, 12, 31});
    for (int year = 1900; year < 2300; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; IsCalendarDate(year, month, day); ++day) {
                const int number = DayNumber({year, month, day});
                ASSERT_EQ(number, ++expected) << year << "-" << month << "-" << day;
                const CalendarDate back = DateOfDay(number);
                // Packing a date into one number compares all three parts in a single assertion:
                // 2026-06-30 becomes 20260630.
                ASSERT_EQ(back.year * 10000 + back.month * 100 + back.day,
                          year * 10000 + month * 100 + day);
            }
}

} // namespace
