/*
 * Checks the month grid and its text form against a test calendar. monthLayout answers
 * dayAt(column, row), both counted from 1 with Monday in column 1, and gives 0 for a cell without
 * a day. Single cells, the whole grid and positions beyond its edges are looked up, and the lines
 * from monthSheetLines are compared with the same arrangement written out.
 */
#include "calendar/month_layout.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/fake_services.h"

namespace {

using calendar::monthLayout;
using calendar::monthSheetLines;

struct CellCase {
    const char* name;
    int month;
    int year;
    int day;
    int column;
    int row;
};

// January 2026 starts on Thursday, so three cells stay empty: day 31 falls in cell 34, which is
// row 5, column 6.
const CellCase kCellCases[] = {
    {"a month starting on Thursday puts day 1 in column 4", 1, 2026, 1, 4, 1},
    {"and its last day in column 6 of row 5", 1, 2026, 31, 6, 5},
    {"a Sunday start with 31 days reaches row 6", 3, 2026, 30, 1, 6},
    {"its last day in row 6 too", 3, 2026, 31, 2, 6},
    {"a Monday start begins in column 1", 6, 2026, 1, 1, 1},
    {"the day after a Sunday starts a new row", 3, 2026, 2, 1, 2},
    {"29 February of a leap year is laid out", 2, 2024, 29, 4, 5},
};

TEST(MonthLayout, PlacesDaysInTheirWeekdayColumns) {
    support::FakeServices clock;
    const auto cal = fixture::makeTestCalendar(clock);
    for (const auto& c : kCellCases) {
        SCOPED_TRACE(c.name);
        const auto layout = monthLayout(*cal, c.month, c.year);
        EXPECT_EQ(layout.dayAt(c.column, c.row), c.day);
    }
}

TEST(MonthLayout, EveryDayOnceAndNothingElse) {
    support::FakeServices clock;
    const auto cal = fixture::makeTestCalendar(clock);
    for (const auto& [month, year, days] : {std::tuple{2, 2026, 28}, std::tuple{2, 2000, 29},
                                            std::tuple{12, 2399, 31}, std::tuple{1, 1582, 31}}) {
        SCOPED_TRACE(std::to_string(month) + "." + std::to_string(year));
        const auto layout = monthLayout(*cal, month, year);
        // Slot 0 collects the empty cells and is not checked; slots 1 to 31 count how often each
        // day turns up.
        std::vector<int> seen(32, 0);
        for (int column = 1; column <= 10; ++column) {
            for (int row = 1; row <= 6; ++row) {
                const int day = layout.dayAt(column, row);
                if (column > 7) {
                    EXPECT_EQ(day, 0) << "column " << column;
                }
                ++seen[static_cast<std::size_t>(day)];
            }
        }
        // Days past the month's end must not appear: for February 2026, slots 29 to 31 have to
        // stay at 0.
        for (int day = 1; day <= 31; ++day) {
            EXPECT_EQ(seen[static_cast<std::size_t>(day)], day <= days ? 1 : 0) << "day " << day;
        }
    }
}

TEST(MonthLayout, OutsideTheTableIsEmpty) {
    support::FakeServices clock;
    const auto layout = monthLayout(*fixture::makeTestCalendar(clock), 3, 2026);
    EXPECT_EQ(layout.dayAt(0, 1), 0);
    EXPECT_EQ(layout.dayAt(1, 7), 0);
    EXPECT_EQ(layout.dayAt(11, 1), 0);
}

TEST(MonthSheet, TitleHeaderAndRowsAsTheGridLaysThemOut) {
    support::FakeServices clock;
    auto cal = fixture::makeTestCalendar(clock);
    cal->weekdayNames()[0] = "M";  // a short name is padded on the left
    // Three blank columns of three characters come before day 1. January needs five rows, so no
    // sixth follows, and the last one is not filled up with blanks.
    const std::vector<std::string> expected = {
        " Januar 2026 ",        " M Di Mi Do Fr Sa So", "          1  2  3  4",
        " 5  6  7  8  9 10 11", "12 13 14 15 16 17 18", "19 20 21 22 23 24 25",
        "26 27 28 29 30 31",
    };
    EXPECT_EQ(monthSheetLines(*cal, 1, 2026), expected);
}

}  // namespace
