// calendar/date.h
//
// Date arithmetic on the proleptic Gregorian calendar. A date is a DayNumber, the
// Julian Day Number, everywhere it is stored or compared; day, month and year are
// taken apart only for display and rule arithmetic. Valid dates run from
// 1 January 1582 (2298874) to 31 December 2399 (2597641); there is no switch to
// the Julian calendar before October 1582.
//
// These functions are pure and need no loaded calendar. The Calendar (calendar.h)
// offers the same operations as virtual members; only the month count, the month
// names used by parseDate and the current date come from its data.

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace calendar {

// Julian Day Number; 0 stands for "no date".
using DayNumber = std::int32_t;

// Day 1..31, month 1..12, four-digit year. Held as int for arithmetic; the
// record formats that store dates keep them as 16-bit values.
struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

inline constexpr int kFirstYear = 1582;
inline constexpr int kLastYear = 2399;
inline constexpr DayNumber kFirstDayNumber = 2298874;  // 1 January 1582
inline constexpr DayNumber kLastDayNumber = 2597641;   // 31 December 2399

// Weekdays: 0 = Monday ... 6 = Sunday, equal to DayNumber mod 7.
inline constexpr int kMonday = 0;
inline constexpr int kThursday = 3;
inline constexpr int kSunday = 6;

// Any day 1..31 and month 1..12 give a number, also a day past the month's end
// (31 February 1991 is 3 March 1991); callers that want a real date check it first.
DayNumber dayNumberOf(int day, int month, int year);
CalendarDate dateOf(DayNumber n);

inline bool yearInRange(int year) {
    return year >= kFirstYear && year <= kLastYear;
}
inline bool dayNumberInRange(DayNumber n) {
    return n >= kFirstDayNumber && n <= kLastDayNumber;
}

bool isLeapYear(int year);
// 28..31; every month number other than 2, 4, 6, 9 and 11 has 31 days.
int daysInMonth(int month, int year);
int weekdayOf(int day, int month, int year);  // 0 = Monday
int weekdayOf(DayNumber n);
// 1..366.
int dayOfYear(int day, int month, int year);
// Inverse of dayOfYear: day 60 of a leap year is 29 February.
CalendarDate dateOfDayOfYear(int dayOfYear, int year);
// ISO 8601 week 1..53 (week 1 holds the first Thursday).
int weekNumber(int day, int month, int year);
// The year in range, month 1..monthCount, day 1..daysInMonth.
bool isValidDate(int day, int month, int year, int monthCount = 12);

// "dd.mm.yyyy" right-aligned in widths 2, 2 and 5: 5 March 1992 is " 5. 3. 1992".
std::string dateTextOf(int day, int month, int year);
std::string dateText(DayNumber n);

// Today from the clock; needs no loaded calendar.
DayNumber todayDayNumber(const platform::Clock& clock);

// Reads a typed date: "1.2.1992", "1/2/92", "1.2", "3.Mai 1992", "3.mär 1992".
// Missing month or year come from `current`; a month given by name is the first
// of `monthNames` (ANSI, January first) whose upper-cased name contains the word.
// Years 80..99 become 1980..1999 and 1..79 become 2001..2079. Months run from 1 to
// `monthCount` (-1: the number of names). nullopt when the text is no valid date.
// Calendar::parseDate adds the message and sets the date.
std::optional<DayNumber> parseDateText(std::string_view text,
                                       const std::vector<std::string>& monthNames,
                                       DayNumber current, int monthCount = -1);

}  // namespace calendar
