/*
 * Places the days of a month in a grid and prints that grid as lines of text. monthLayout fills
 * the cells, and monthSheetLines reads them back through dayAt, adding the title and the weekday
 * header. Both limit the column count in the same way and must agree on it, or days would be
 * missing from the sheet.
 */
#include "calendar/month_layout.h"

#include <algorithm>
#include <cstdio>

namespace calendar {

int MonthLayout::dayAt(int column, int row) const {
    if (column < 1 || column > kColumns || row < 1 || row > kRows) {
        return 0;
    }
    return cells[static_cast<std::size_t>((column - 1) * kRows + (row - 1))];
}

MonthLayout monthLayout(const calendar::Calendar& calendar, int month, int year) {
    MonthLayout layout;
    layout.month = month;
    layout.year = year;
    // The header's weekday count comes from the file; keep it inside the table.
    const int columns =
        std::clamp(static_cast<int>(calendar.header().weekdayNameCount), 1, MonthLayout::kColumns);
    // With fewer weekday columns than seven, the first day may start beyond the last one; the loop
    // then wraps it at once and row 1 stays empty.
    int column = calendar.weekday(1, month, year) + 1;
    int row = 1;
    const int days = calendar.daysInMonth(month, year);
    for (int day = 1; day <= days; ++day) {
        if (column > columns) {
            column = 1;
            ++row;
        }
        // Tested before the write, so a month too long for the grid loses its last days instead of
        // running past cells. With seven columns, 31 days starting on a Sunday just fit: the 30th
        // and 31st stand in row 6.
        if (row > MonthLayout::kRows || column > MonthLayout::kColumns) {
            break;
        }
        layout.cells[static_cast<std::size_t>((column - 1) * MonthLayout::kRows + (row - 1))] =
            static_cast<std::uint8_t>(day);
        ++column;
    }
    return layout;
}

std::string monthTitle(const calendar::Calendar& calendar, int month, int year) {
    char number[16];
    // The width of 5 also supplies the blank between the name and a four-digit year.
    std::snprintf(number, sizeof number, "%5d", year);
    return " " + calendar.monthName(month) + number + " ";
}

std::string weekdayAbbreviation(const std::string& name) {
    std::string shortName = name.substr(0, 2);
    // substr has already cut the name to two characters at most, so this count cannot wrap below
    // zero.
    shortName.insert(0, 2 - shortName.size(), ' ');
    return shortName;
}

std::vector<std::string> monthSheetLines(const calendar::Calendar& calendar, int month, int year) {
    const MonthLayout layout = monthLayout(calendar, month, year);
    const int columns =
        std::clamp(static_cast<int>(calendar.header().weekdayNameCount), 1, MonthLayout::kColumns);
    std::vector<std::string> lines;
    lines.push_back(monthTitle(calendar, month, year));
    std::string header;
    for (int c = 0; c < columns; ++c) {
        const auto& names = calendar.weekdayNames();
        // The file may hold fewer names than columns; a missing one becomes two blanks and the
        // later columns stay aligned.
        const std::string name =
            static_cast<std::size_t>(c) < names.size() ? names[static_cast<std::size_t>(c)] : "";
        header += (c == 0 ? "" : " ") + weekdayAbbreviation(name);
    }
    lines.push_back(header);
    const int rows = std::min(calendar.gridRows(), MonthLayout::kRows);
    for (int row = 1; row <= rows; ++row) {
        std::string line;
        bool hasDay = false;
        for (int column = 1; column <= columns; ++column) {
            const int day = layout.dayAt(column, row);
            char cell[8] = "  ";
            if (day != 0) {
                std::snprintf(cell, sizeof cell, "%2d", day);
            }
            line += (column == 1 ? "" : " ") + std::string(cell);
            hasDay = hasDay || day != 0;
        }
        if (hasDay) {
            // Only trailing blanks go; the leading ones keep the first days under their weekdays.
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace calendar
