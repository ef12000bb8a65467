// calendar/month_layout.h
//
// Where the days of a month stand in the month grid: 10 columns by 6 rows, the
// first day in the column of its weekday (Monday is column 1), the following
// days going right and wrapping after the last weekday column. The grid window,
// the date dialog and kdwtool's month sheet all use this one layout.

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace calendar {

struct MonthLayout {
    static constexpr int kColumns = 10;
    static constexpr int kRows = 6;

    int month = 0;  // 0: nothing laid out
    int year = 0;
    // Column-major day numbers, 0 = empty: entry (column - 1) * kRows + (row - 1).
    std::array<std::uint8_t, kColumns * kRows> cells{};

    // The day in column 1..kColumns and row 1..kRows; 0 when empty or outside.
    [[nodiscard]] int dayAt(int column, int row) const;
};

// Lays out a month of a year; a month whose days do not fit ends early.
MonthLayout monthLayout(const calendar::Calendar& calendar, int month, int year);

// The grid's title: " ", the month name, the year right-aligned in 5, " ".
std::string monthTitle(const calendar::Calendar& calendar, int month, int year);

// The first two characters of a weekday name, a shorter name padded with blanks
// on the left.
std::string weekdayAbbreviation(const std::string& name);

// The month sheet as text (ANSI): the title, the header row of weekday
// abbreviations, then each row of the grid that holds a day, the cells two
// characters wide and one blank apart.
std::vector<std::string> monthSheetLines(const calendar::Calendar& calendar, int month, int year);

}  // namespace calendar
