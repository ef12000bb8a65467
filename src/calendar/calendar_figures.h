// calendar/calendar_figures.h
//
// The texts of the information and calculation windows, as pure functions of the
// calendar and the dates, so that kdwtool prints exactly what the windows show.
// Texts are ANSI.

#pragma once
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace calendar {

// The six lines of the information window for `day` (inside the range): weekday,
// date and holiday; full moons; new moons; day, working day of the month and of
// the year; week, leap year, 15-year cycle (and golden number for type G);
// Julian day and Julian year.
std::vector<std::string> informationLines(const calendar::Calendar& calendar,
                                          calendar::DayNumber day);

// Working days after the earlier of the two dates up to and including the later
// one; 0 for equal dates. Both dates must be inside the range.
int workingDaysBetween(const calendar::Calendar& calendar, calendar::DayNumber a,
                       calendar::DayNumber b);

// What the calculation window shows between two dates.
struct CalculationFigures {
    bool valid = false;  // false: the start lies outside the range (0 included)
    long days = 0;
    int workingDays = 0;
    long weeks = 0;
};

CalculationFigures calculationFigures(const calendar::Calendar& calendar, calendar::DayNumber start,
                                      calendar::DayNumber current);

// The heading of the calculation window: the start, " - ", the current date.
std::string calculationHeading(calendar::DayNumber start, calendar::DayNumber current);

// The units of the three figures, after the number: " Tag(e)", " Werktag(e)", " Woche(n)".
inline constexpr const char* kCalculationUnits[3] = {" Tag(e)", " Werktag(e)", " Woche(n)"};

// The rows of the calculation window, one text line apart: the two dates, an
// empty row, then days, working days and weeks between them. A start outside
// the range (0 included) gives the one row "Datum ungültig!".
std::vector<std::string> calculationLines(const calendar::Calendar& calendar,
                                          calendar::DayNumber start, calendar::DayNumber current);

}  // namespace calendar
