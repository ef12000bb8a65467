/*
 * Tests date arithmetic from single conversions up to the current date of a calendar. Day numbers
 * are the common measure: dayNumberOf and dateOf are first checked against each other over the
 * whole range, and later tests use them to verify day-of-year results, texts and parsed dates. The
 * tests on CalendarDates then step, move and parse dates through a Calendar with German month
 * names. There a step or a text that leads outside the supported years must leave the date as it
 * was.
 */
#include "calendar/date.h"

#include <gtest/gtest.h>

#include <limits>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "support/fake_services.h"

namespace calendar {
namespace {

TEST(DayNumber, KnownDaysAndRoundTripOverTheWholeRange) {
    // The Gregorian rules are applied back to the start of 1582, with no days left out in October.
    // 15 October is day 288 of that year, so the first number lies 287 below 2299161.
    EXPECT_EQ(dayNumberOf(1, 1, 1582), kFirstDayNumber);
    EXPECT_EQ(dayNumberOf(15, 10, 1582), 2299161);
    EXPECT_EQ(dayNumberOf(31, 12, 2399), kLastDayNumber);
    EXPECT_EQ(dayNumberOf(1, 1, 2000), 2451545);
    EXPECT_EQ(dateOf(2299161), (CalendarDate{15, 10, 1582}));
    // A day past the month's end carries into the next month.
    EXPECT_EQ(dayNumberOf(31, 2, 1991), dayNumberOf(3, 3, 1991));

    // Every day of the range: consecutive numbers, dateOf inverts dayNumberOf,
    // and the weekday advances by one.
    DayNumber expected = kFirstDayNumber;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysInMonth(month, year); ++day, ++expected) {
                ASSERT_EQ(dayNumberOf(day, month, year), expected)
                    << day << "." << month << "." << year;
                ASSERT_EQ(dateOf(expected), (CalendarDate{day, month, year}));
                // The 4 is the weekday of the first day of the range, a Friday when Monday is 0.
                ASSERT_EQ(weekdayOf(day, month, year), (expected - kFirstDayNumber + 4) % 7);
            }
        }
    }
    EXPECT_EQ(expected - 1, kLastDayNumber);
}

TEST(Weekday, MondayIsZero) {
    EXPECT_EQ(weekdayOf(1, 1, 2000), 5);    // Saturday
    EXPECT_EQ(weekdayOf(22, 12, 2026), 1);  // Tuesday
    EXPECT_EQ(weekdayOf(1, 1, 1582), 4);    // Friday
}

TEST(LeapYear, GregorianRule) {
    const struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true},  {2100, false},
                 {1992, true},  {1991, false}, {1600, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    }
    EXPECT_EQ(daysInMonth(2, 1992), 29);
    EXPECT_EQ(daysInMonth(2, 1900), 28);
    EXPECT_EQ(daysInMonth(4, 1991), 30);
    EXPECT_EQ(daysInMonth(12, 1991), 31);
}

TEST(DayOfYear, RoundTripsEveryDayOfLeapAndCommonYears) {
    EXPECT_EQ(dayOfYear(1, 1, 1991), 1);
    EXPECT_EQ(dayOfYear(1, 3, 1991), 60);
    EXPECT_EQ(dayOfYear(1, 3, 1992), 61);
    EXPECT_EQ(dayOfYear(31, 12, 1992), 366);
    // January has 31 days, so day 60 is 29 February in a leap year and 1 March in a common one.
    EXPECT_EQ(dateOfDayOfYear(60, 1992), (CalendarDate{29, 2, 1992}));
    EXPECT_EQ(dateOfDayOfYear(60, 1991), (CalendarDate{1, 3, 1991}));
    // 1900 is a common year although it divides by 4, and 2000 is a leap year although it divides
    // by 100.
    for (const int year : {1991, 1992, 1900, 2000}) {
        const int days = isLeapYear(year) ? 366 : 365;
        for (int n = 1; n <= days; ++n) {
            const CalendarDate d = dateOfDayOfYear(n, year);
            // Checks the date against the day numbers first, so the round trip below cannot pass
            // with two functions that share the same mistake.
            ASSERT_EQ(dayNumberOf(d.day, d.month, d.year), dayNumberOf(1, 1, year) + n - 1)
                << n << "/" << year;
            ASSERT_EQ(dayOfYear(d.day, d.month, d.year), n);
        }
    }
}

// The date carries its calendar year, but the week may belong to the year before or after. Only
// the number of the week is compared.
struct WeekCase {
    const char* name;
    CalendarDate date;
    int week;
};
// Week one is the week that contains 4 January. In 2026 that week runs from Monday 29 December
// 2025 to Sunday 4 January, so 5 January opens week 2. The last week of 2026 runs to Sunday 3
// January 2027, which is why that day still counts as week 53.
const WeekCase kWeekCases[] = {
    {"new year's day in the last week of the old year", {1, 1, 2021}, 53},
    {"new year's eve in week one of the new year", {31, 12, 2024}, 1},
    {"a Monday that starts week one in December", {29, 12, 2025}, 1},
    {"the first Monday of a year starting on Thursday", {5, 1, 2026}, 2},
    {"a year starting on Thursday has 53 weeks", {31, 12, 2026}, 53},
    {"a Sunday before week one", {3, 1, 2027}, 53},
    {"week one begins on 4 January at the latest", {4, 1, 2027}, 1},
    {"mid-year", {22, 12, 2026}, 52},
};

TEST(WeekNumber, IsoRules) {
    for (const auto& c : kWeekCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(weekNumber(c.date.day, c.date.month, c.date.year), c.week);
    }
}

// Day numbers far outside 1582..2399 come only from damaged records, but they
// reach dateOf and dateText all the same (conflict lines, free-slot days).
TEST(DayNumber, EveryThirtyTwoBitValueGivesItsOwnDate) {
    // The list stops one below the maximum because the loop also computes n + 1, which would
    // overflow a signed integer.
    const DayNumber cases[] = {
        std::numeric_limits<DayNumber>::min(),    -535000001, -1, 0, 1, 538000001,
        std::numeric_limits<DayNumber>::max() - 1};
    for (const DayNumber n : cases) {
        SCOPED_TRACE(n);
        const CalendarDate d = dateOf(n);
        // The ranges are checked before the way back, because dayNumberOf accepts a day past the
        // end of its month. Without these checks a date such as 31 February could pass the round
        // trip.
        ASSERT_GE(d.month, 1);
        ASSERT_LE(d.month, 12);
        ASSERT_GE(d.day, 1);
        ASSERT_LE(d.day, daysInMonth(d.month, d.year));
        EXPECT_EQ(dayNumberOf(d.day, d.month, d.year), n);
        // The next number is the next day of the calendar.
        const CalendarDate next = dateOf(n + 1);
        const bool lastOfMonth = d.day == daysInMonth(d.month, d.year);
        // Works out the following date by hand: the next day within the month, otherwise the first
        // of the next month, and after December the first of January.
        const CalendarDate expected = !lastOfMonth    ? CalendarDate{d.day + 1, d.month, d.year}
                                      : d.month != 12 ? CalendarDate{1, d.month + 1, d.year}
                                                      : CalendarDate{1, 1, d.year + 1};
        EXPECT_EQ(next, expected);
        EXPECT_EQ(dateText(n), dateTextOf(d.day, d.month, d.year));
    }
    // The year is padded to five columns. A longer one is not cut but widens the text, so the
    // blank after the month disappears.
    EXPECT_EQ(dateText(std::numeric_limits<DayNumber>::max()), " 3. 6.5874898");
    EXPECT_EQ(dateText(std::numeric_limits<DayNumber>::min()), "15. 5.-5884323");
}

TEST(DateText, RightAlignedFields) {
    EXPECT_EQ(dateTextOf(5, 3, 1992), " 5. 3. 1992");
    EXPECT_EQ(dateTextOf(21, 12, 2026), "21.12. 2026");
    EXPECT_EQ(dateText(dayNumberOf(2, 2, 1992)), " 2. 2. 1992");
}

class CalendarDates : public ::testing::Test {
protected:
    // A new calendar has no month names, so they are added here. Their order matters, because the
    // position in the list gives the month number.
    CalendarDates() : cal(ui) {
        for (const char* name : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                 "August", "September", "Oktober", "November", "Dezember"}) {
            cal.monthNames().push_back(platform::ansi(name));
        }
        cal.setCurrentDate(14, 6, 1996);
    }
    // Has to be declared before cal: members are constructed in this order, and cal is built from
    // ui.
    support::FakeServices ui;
    Calendar cal;
};

TEST_F(CalendarDates, StepsStopAtTheEndsOfTheRange) {
    struct StepCase {
        const char* name;
        CalendarDate from;
        bool forward;
        bool ok;
        CalendarDate to;
    };
    const StepCase cases[] = {
        {"across a year end", {31, 12, 1991}, true, true, {1, 1, 1992}},
        {"into a leap day", {28, 2, 1992}, true, true, {29, 2, 1992}},
        {"back across a year start", {1, 1, 1992}, false, true, {31, 12, 1991}},
        {"back into a leap day", {1, 3, 1992}, false, true, {29, 2, 1992}},
        {"past the last day", {31, 12, 2399}, true, false, {31, 12, 2399}},
        {"before the first day", {1, 1, 1582}, false, false, {1, 1, 1582}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step functions change day, month and year in place, so each case works on a copy. A
        // refused step has to leave all three untouched.
        CalendarDate d = c.from;
        const bool ok =
            c.forward ? cal.nextDay(d.day, d.month, d.year) : cal.prevDay(d.day, d.month, d.year);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(d, c.to);
    }
    int year = 2399;
    EXPECT_FALSE(cal.stepYear(1, year));
    EXPECT_EQ(year, 2399);
    // 2399 - 817 is 1582, the first year, so the longest possible step is still allowed.
    EXPECT_TRUE(cal.stepYear(-817, year));
    EXPECT_EQ(year, 1582);
}

TEST_F(CalendarDates, MovingTheCurrentDate) {
    cal.setCurrentDate(31, 3, 1991);
    // February 1991 has no 31st, so a move by months shortens the day to the last of the month.
    cal.moveCurrentMonth(false);
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{28, 2, 1991}));
    cal.setCurrentDate(31, 1, 1992);
    cal.moveCurrentMonth(true);
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{29, 2, 1992}));

    cal.setCurrentDate(29, 2, 1992);
    // A move by years treats a missing day differently: 29 February carries over to 1 March
    // instead of falling back to the 28th.
    cal.moveCurrentYears(1);
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{1, 3, 1993}));
    cal.moveCurrentYears(1000);
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{1, 3, 1993}));
    // The extreme distances would overflow a plain addition. They have to be refused like any
    // other target outside the range.
    cal.moveCurrentYears(std::numeric_limits<int>::max());
    cal.moveCurrentDays(std::numeric_limits<int>::max());
    cal.moveCurrentDays(std::numeric_limits<int>::min());
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{1, 3, 1993}));

    cal.setCurrentDate(30, 12, 2399);
    // Two days on would be 1 January 2400. The move is refused as a whole and does not stop at 31
    // December.
    cal.moveCurrentDays(2);  // would leave the range: nothing changes
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{30, 12, 2399}));
    cal.moveCurrentDays(1);
    EXPECT_EQ(cal.currentDate(), kLastDayNumber);
    cal.setCurrentDate(1, 12, 2399);
    cal.moveCurrentMonth(true);
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{1, 12, 2399}));
}

TEST_F(CalendarDates, SetTodayReadsTheClock) {
    // The clock takes the year first, whereas CalendarDate starts with the day.
    ui.setNow({2026, 12, 22, 14, 0, 0});
    cal.setToday();
    EXPECT_EQ(cal.currentCalendarDate(), (CalendarDate{22, 12, 2026}));
    EXPECT_EQ(todayDayNumber(ui), dayNumberOf(22, 12, 2026));
}

// A case without a date stands for a refused text: a message appears and the current date stays.
struct ParseCase {
    const char* name;
    const char* text;  // UTF-8
    std::optional<CalendarDate> date;
};
// A missing year is taken from the current date, 1996 here. Years 1 to 79 get 2000 added and 80 to
// 99 get 1900, while 0 stays as it is and so falls outside the range. A day the month does not
// have is refused here, although dayNumberOf would carry it into the next month.
const ParseCase kParseCases[] = {
    {"full numeric date", "31.12.1992", CalendarDate{31, 12, 1992}},
    {"month by name", "1.Dezember 1992", CalendarDate{1, 12, 1992}},
    {"month by name without year", "1.Januar", CalendarDate{1, 1, 1996}},
    {"short month name with umlaut", "3.mär 1992", CalendarDate{3, 3, 1992}},
    {"part of a month name", "3.Mai 1992", CalendarDate{3, 5, 1992}},
    {"slashes and a two-digit year", "1/2/92", CalendarDate{1, 2, 1992}},
    {"day and month only", "1.2", CalendarDate{1, 2, 1996}},
    {"79 is widened into the 21st century", "5.5.79", CalendarDate{5, 5, 2079}},
    {"80 is widened into the 20th century", "5.5.80", CalendarDate{5, 5, 1980}},
    {"1 becomes 2001", "5.5.1", CalendarDate{5, 5, 2001}},
    {"31 February", "31.2", std::nullopt},
    {"year 0 is not widened", "1.1.00", std::nullopt},
    {"month 13", "12.13.1992", std::nullopt},
    {"text after the year", "1.2.1992x", std::nullopt},
    {"a blank after the year", "1.2.1992 ", std::nullopt},
    {"a leading blank", " 1.2.1992", std::nullopt},
    {"a month word with the year glued on", "1.Jan.92", std::nullopt},
    {"a month word no name contains", "1.Brumaire 1992", std::nullopt},
    {"a day alone", "1", std::nullopt},
    {"a day and a separator", "1.", std::nullopt},
    {"empty text", "", std::nullopt},
    {"a minus inside a number", "1-2.3.1992", std::nullopt},
    {"a year before the range", "1.1.1581", std::nullopt},
    {"a year after the range", "1.1.2400", std::nullopt},
    {"a number too large for an integer", "1.1.99999999999", std::nullopt},
    {"the display form with its blanks", " 5. 3. 1992", std::nullopt},
};

TEST_F(CalendarDates, ParseDate) {
    for (const auto& c : kParseCases) {
        SCOPED_TRACE(c.name);
        // A successful case moves the current date, so it is put back each time. The cases without
        // a year and the refused ones both depend on it.
        cal.setCurrentDate(14, 6, 1996);
        if (!c.date) {
            // The message has to be announced before parseDate runs, and verify at the end of the
            // case settles the account.
            ui.expectMessage({"Datum ungültig!"});
        }
        EXPECT_EQ(cal.parseDate(platform::ansi(c.text), ui), c.date.has_value());
        const CalendarDate expected = c.date.value_or(CalendarDate{14, 6, 1996});
        EXPECT_EQ(cal.currentCalendarDate(), expected);
        ui.verify();
    }
}

TEST(ParseDate, NumericMonthsNeedNoMonthNames) {
    support::FakeServices ui;
    Calendar bare(ui);  // reset: twelve months, no names yet
    EXPECT_TRUE(bare.parseDate("1.2.1992", ui));
    EXPECT_EQ(bare.currentCalendarDate(), (CalendarDate{1, 2, 1992}));
}

TEST(ParseDateText, OnlyTheFirstFortyCharactersCount) {
    const std::vector<std::string> months = {"Januar", "Februar"};
    // 42 characters: cut at 40, the year "000...01999" loses its last two digits
    // and reads as 19, which is widened to 2019.
    const std::string text = "1.1." + std::string(34, '0') + "1999";
    ASSERT_EQ(text.size(), 42u);
    // The reference date lies in 2000, so the year 2019 can only have come from the text.
    EXPECT_EQ(parseDateText(text, months, dayNumberOf(1, 1, 2000)), dayNumberOf(1, 1, 2019));
}

}  // namespace
}  // namespace calendar
