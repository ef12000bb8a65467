/*
 * Checks the text lines that describe one day and the distance between two days, against known
 * dates. Day numbers from dayNumberOf() go in, the calendar supplies weekends and holiday rules,
 * and the lines come back in a fixed order, so the tests pick them by index and in places by
 * column. Each test gets its own calendar, so holidays set in one do not reach the next.
 */
#include "calendar/calendar_figures.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "support/fake_services.h"

namespace {

using calendar::calculationLines;
using calendar::dayNumberOf;
using calendar::informationLines;
using calendar::workingDaysBetween;

class FiguresTest : public ::testing::Test {
protected:
    // Declared before cal because members are initialised in this order and makeTestCalendar()
    // already takes the clock.
    support::FakeServices clock;
    std::unique_ptr<calendar::Calendar> cal = fixture::makeTestCalendar(clock);
};

// 1 January 2000 is both a Saturday and a holiday, so its two working-day figures are 0, and it
// still falls in week 52 of the old year. The golden number is 2000 mod 19 + 1 = 6.
TEST_F(FiguresTest, InformationLinesOfNewYear2000) {
    fixture::setHolidays(*cal, {fixture::rule("Neujahr", calendar::kFixedDate, 1)});
    const auto lines = informationLines(*cal, dayNumberOf(1, 1, 2000));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Samstag,  1. 1. 2000 (Neujahr)");
    EXPECT_EQ(lines[1], " VM: 21. 1. 2000, 05:02");
    EXPECT_EQ(lines[2], " NM:  6. 1. 2000, 17:31");
    EXPECT_EQ(lines[3], "   1. Tag d.J.,   0. Wt.d.M.,    0. Wt.d.J.");
    EXPECT_EQ(lines[4], " 52. Woche  Schaltjahr  I:  7  GZ: 6");
    EXPECT_EQ(lines[5], " Jul. Tag: 2451545   Jul. Jahr: 6712");
}

TEST_F(FiguresTest, InformationLinesOfAWorkingDay) {
    // Monday 14 December 1992: a common leap-year day with no holiday.
    const auto lines = informationLines(*cal, dayNumberOf(14, 12, 1992));
    EXPECT_EQ(lines[0], "Montag, 14.12. 1992 (kein Feiertag)");
    // December 1992 begins on a Tuesday: 4 working days up to the 4th and 5 more up to the 11th
    // make the 14th the 10th.
    EXPECT_EQ(lines[3], " 349. Tag d.J.,  10. Wt.d.M.,  249. Wt.d.J.");
    EXPECT_EQ(lines[4], " 51. Woche  Schaltjahr  I:  0  GZ: 17");
}

// The rule means the first Wednesday (weekday 2, with Monday as 0) on or after day 320, in
// mid-November; in 1992 that is the 18th. Being inactive, it gives the day its name but does not
// free it, so the 18th counts as the 13th working day of the month.
TEST_F(FiguresTest, AnInactiveHolidayIsNamedButTheDayCountsAsWorkingDay) {
    fixture::setHolidays(
        *cal, {fixture::rule("Buß- und Bettag", calendar::kWeekdayOnOrAfter, 320, false, 2)});
    // Wednesday 18 November 1992.
    const auto lines = informationLines(*cal, dayNumberOf(18, 11, 1992));
    EXPECT_EQ(lines[0], platform::ansi("Mittwoch, 18.11. 1992 (Buß- und Bettag)"));
    EXPECT_EQ(lines[3].substr(0, 25), " 323. Tag d.J.,  13. Wt.d");
}

TEST_F(FiguresTest, ATypeECalendarShowsNoGoldenNumber) {
    const auto e = fixture::makeTestCalendar(clock, calendar::kTypeSubstituteDays);
    EXPECT_EQ(informationLines(*e, dayNumberOf(1, 1, 2000))[4], " 52. Woche  Schaltjahr  I:  7");
    EXPECT_EQ(informationLines(*e, dayNumberOf(1, 7, 2001))[4].find("kein Schaltjahr"), 12u);
}

TEST_F(FiguresTest, AFreeDayIsTheZerothWorkingDayOfTheMonth) {
    // Sunday 4 January 1998 and the Monday after it (1 and 2 January were working days).
    EXPECT_EQ(informationLines(*cal, dayNumberOf(4, 1, 1998))[3].substr(17, 3), " 0.");
    // Columns 17 to 19 hold the end of the working-day-of-month figure. The count goes on after
    // the weekend, Thursday 1, Friday 2, Monday 3, although Sunday itself shows 0 and not 2.
    EXPECT_EQ(informationLines(*cal, dayNumberOf(5, 1, 1998))[3].substr(17, 3), " 3.");
}

struct DistanceCase {
    const char* name;
    calendar::CalendarDate start;
    calendar::CalendarDate current;
    int days;
    int workingDays;
    int weeks;
};

// The earlier day is left out and the later one counted, whichever is given first: from Saturday
// the 1st to Monday the 10th these are the 3rd to the 7th plus the 10th, 6 in both directions.
// Weeks are whole ones, 9 / 7 = 1 and 732 / 7 = 104.
const DistanceCase kDistanceCases[] = {
    {"the same day", {10, 1, 2000}, {10, 1, 2000}, 0, 0, 0},
    {"Saturday to the Monday a week later", {1, 1, 2000}, {10, 1, 2000}, 9, 6, 1},
    {"the same dates the other way round", {10, 1, 2000}, {1, 1, 2000}, 9, 6, 1},
    {"across a year end", {30, 12, 1999}, {3, 1, 2000}, 4, 2, 0},
    {"across a year end backwards", {3, 1, 2000}, {30, 12, 1999}, 4, 2, 0},
    {"over a whole year between", {31, 12, 1998}, {1, 1, 2001}, 732, 522, 104},
};

TEST_F(FiguresTest, DaysWorkingDaysAndWeeks) {
    for (const auto& c : kDistanceCases) {
        SCOPED_TRACE(c.name);
        const auto s = dayNumberOf(c.start.day, c.start.month, c.start.year);
        const auto d = dayNumberOf(c.current.day, c.current.month, c.current.year);
        EXPECT_EQ(workingDaysBetween(*cal, s, d), c.workingDays);
        const auto lines = calculationLines(*cal, s, d);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], calendar::dateText(s) + " - " + calendar::dateText(d));
        EXPECT_EQ(lines[1], "");
        char expected[64];
        std::snprintf(expected, sizeof expected, "= %7d Tag(e)", c.days);
        EXPECT_EQ(lines[2], expected);
        std::snprintf(expected, sizeof expected, "= %7d Werktag(e)", c.workingDays);
        EXPECT_EQ(lines[3], expected);
        std::snprintf(expected, sizeof expected, "= %7d Woche(n)", c.weeks);
        EXPECT_EQ(lines[4], expected);
    }
}

// Without the rules the count is 2, as in the table's year-end case; the Friday drops out, while
// the Saturday was free anyway.
TEST_F(FiguresTest, HolidaysAreNoWorkingDays) {
    fixture::setHolidays(*cal, {fixture::rule("Neujahr", calendar::kFixedDate, 1),
                                fixture::rule("Silvester", calendar::kFixedDate, 365)});
    // 31 December 1999 (Friday) and 1 January 2000 are holidays now; 3 January is left.
    EXPECT_EQ(workingDaysBetween(*cal, dayNumberOf(30, 12, 1999), dayNumberOf(3, 1, 2000)), 1);
}

TEST_F(FiguresTest, TheExampleOfTheTenthOfJanuaryReadsExactly) {
    const auto lines = calculationLines(*cal, dayNumberOf(1, 1, 2000), dayNumberOf(10, 1, 2000));
    EXPECT_EQ(lines[0], " 1. 1. 2000 - 10. 1. 2000");
    EXPECT_EQ(lines[2], "=       9 Tag(e)");
    EXPECT_EQ(lines[3], "=       6 Werktag(e)");
    EXPECT_EQ(lines[4], "=       1 Woche(n)");
}

// An invalid start gives a single message line in place of the usual five, so the number of lines
// depends on the input.
TEST_F(FiguresTest, AStartOutsideTheRangeIsInvalid) {
    for (const calendar::DayNumber start : {0, calendar::kFirstDayNumber - 1}) {
        EXPECT_EQ(calculationLines(*cal, start, dayNumberOf(1, 1, 2000)),
                  std::vector<std::string>{platform::ansi("Datum ungültig!")});
    }
}

}  // namespace
