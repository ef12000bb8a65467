/*
 * Tests how holiday rules become free days. It starts with the movable feasts, Easter and First
 * Advent, then places single rules in a year, and finally asks whole calendars for free days,
 * names, month lists and working-day counts. The calendar tests share the FreeDays fixture, once
 * with the plain calendar and once with the one that grants substitute days. They set rules
 * through editHolidays, which also drops the cached year, so the next query sees the new list.
 */
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/holiday_rule.h"
#include "calendar_fixture.h"
#include "support/fake_services.h"

namespace calendar {
namespace {

using fixture::rule;

// The anonymous Gregorian algorithm, independent of the table method.
CalendarDate anonymousGregorianEaster(int year) {
    // For 2026 this gives a = 12, b = 20 and c = 26, then h = 12, l = 2 and m = 0. The sum 12 + 2
    // + 114 = 128 is month 4 with remainder 4, and adding 1 makes it 5 April.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    // The 32 keeps the value from going negative: h is at most 29 and k at most 3. A negative
    // remainder in C++ would spoil the result.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {day, month, year};
}

TEST(Easter, TableMethodMatchesTheAnonymousAlgorithmEveryYear) {
    // Starts one year after the first year of the range, since the Gregorian calendar only came in
    // after Easter 1582.
    for (int year = 1583; year <= kLastYear; ++year) {
        const CalendarDate e = anonymousGregorianEaster(year);
        ASSERT_EQ(easterSundayOf(year), dayOfYear(e.day, e.month, e.year)) << year;
    }
}

// The last two cases hit the exceptions of the Gregorian full moon table. In 1981 a full moon on
// Sunday 19 April would push Easter to the 26th; moved to Saturday the 18th, it leaves Easter on
// the 19th. In 1954 the full moon of Sunday 18 April moves to the 17th in the same way.
TEST(Easter, KnownDatesAndTheFullMoonExceptions) {
    const struct {
        const char* name;
        int year;
        CalendarDate easter;
    } cases[] = {
        {"common year", 1991, {31, 3, 1991}},
        {"leap year", 1992, {19, 4, 1992}},
        {"century leap year", 2000, {23, 4, 2000}},
        {"after the century change of 1700", 1700, {11, 4, 1700}},
        {"earliest possible date", 1818, {22, 3, 1818}},
        {"latest possible date", 1943, {25, 4, 1943}},
        {"full moon 18 April with golden number above 11", 1954, {18, 4, 1954}},
        {"full moon 19 April moved to the 18th", 1981, {19, 4, 1981}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // easterSundayOf returns a day of the year, so 31 March 1991 comes back as 90 and is
        // turned into a date here.
        EXPECT_EQ(dateOfDayOfYear(easterSundayOf(c.year), c.year), c.easter);
    }
}

// The result lies between 27 November and 3 December, whichever of these days is a Sunday.
TEST(FirstAdvent, TheSundayOnOrAfter27November) {
    EXPECT_EQ(dateOfDayOfYear(firstAdventOf(1992), 1992), (CalendarDate{29, 11, 1992}));
    EXPECT_EQ(dateOfDayOfYear(firstAdventOf(2024), 2024), (CalendarDate{1, 12, 2024}));
    // 27 November 2022 is itself a Sunday.
    EXPECT_EQ(dateOfDayOfYear(firstAdventOf(2022), 2022), (CalendarDate{27, 11, 2022}));
}

struct PlaceCase {
    const char* name;
    HolidayRule rule;
    int year;
    std::optional<CalendarDate> date;  // nullopt: not in that year
};

TEST(HolidayDayOfYear, RuleKinds) {
    // D and W values are days of a common year, so from 60 on they move up by one in a leap year:
    // D 60 is day 61 in 1992, still 1 March. W looks for its weekday in the seven days from the
    // start: 320 is 16 November, a Monday in 2026, so Wednesday is the 18th. O counts from Easter
    // and A from First Advent, and S is the leap day. A result outside the year is dropped, not
    // carried into the next one.
    const PlaceCase cases[] = {
        {"D 60 is 1 March in a common year", rule("x", 'D', 60), 1991, CalendarDate{1, 3, 1991}},
        {"D 60 is 1 March in a leap year too", rule("x", 'D', 60), 1992, CalendarDate{1, 3, 1992}},
        {"D 59 is 28 February in a leap year", rule("x", 'D', 59), 1992, CalendarDate{28, 2, 1992}},
        {"D 365 is 31 December in a leap year", rule("x", 'D', 365), 1992,
         CalendarDate{31, 12, 1992}},
        {"D 0 is no day", rule("x", 'D', 0), 1992, std::nullopt},
        {"D past the year", rule("x", 'D', 366), 1991, std::nullopt},
        {"W on a Wednesday after 16 November", rule("x", 'W', 320, true, 2), 2026,
         CalendarDate{18, 11, 2026}},
        {"W when the start is the weekday sought", rule("x", 'W', 320, true, 2), 2022,
         CalendarDate{16, 11, 2022}},
        {"W at the end of its week", rule("x", 'W', 320, true, 2), 2023,
         CalendarDate{22, 11, 2023}},
        {"W in a leap year counts from the common-year day", rule("x", 'W', 320, true, 2), 2024,
         CalendarDate{20, 11, 2024}},
        {"W from 28 December without the weekday before new year", rule("x", 'W', 362, true, 4),
         2026, std::nullopt},
        {"W from 28 December that finds its day", rule("x", 'W', 362, true, 3), 2026,
         CalendarDate{31, 12, 2026}},
        {"W with a weekday that does not exist", rule("x", 'W', 100, true, 9), 2026, std::nullopt},
        {"W in the last days of the range", rule("x", 'W', 363, true, 6), 2399, std::nullopt},
        {"O Good Friday", rule("x", 'O', -2), 2026, CalendarDate{3, 4, 2026}},
        {"O Whit Monday", rule("x", 'O', 50), 2026, CalendarDate{25, 5, 2026}},
        {"O before the year start", rule("x", 'O', -200), 2026, std::nullopt},
        {"A Totensonntag", rule("x", 'A', -7), 2026, CalendarDate{22, 11, 2026}},
        {"A past the year end", rule("x", 'A', 40), 2026, std::nullopt},
        {"S in a leap year", rule("x", 'S', 0), 1992, CalendarDate{29, 2, 1992}},
        {"S in a common year", rule("x", 'S', 0), 1991, std::nullopt},
        {"an unknown kind", rule("x", 'Q', 10), 1991, std::nullopt},
        {"before fromYear", rule("x", 'D', 10, true, 0, 1995), 1994, std::nullopt},
        {"in fromYear", rule("x", 'D', 10, true, 0, 1995), 1995, CalendarDate{10, 1, 1995}},
        {"toYear 0 has no end", rule("x", 'D', 10, true, 0, 1995, 0), 2399,
         CalendarDate{10, 1, 2399}},
        {"in toYear", rule("x", 'D', 10, true, 0, 0, 1994), 1994, CalendarDate{10, 1, 1994}},
        {"after toYear", rule("x", 'D', 10, true, 0, 0, 1994), 1995, std::nullopt},
        {"inactive rules are placed too", rule("x", 'D', 10, false), 1995,
         CalendarDate{10, 1, 1995}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Days of the year start at 1, which leaves 0 free to mean that the rule has no day in
        // that year.
        const int n = holidayDayOfYearOf(c.rule, c.year);
        if (c.date) {
            EXPECT_EQ(dateOfDayOfYear(n, c.year), *c.date);
        } else {
            EXPECT_EQ(n, 0);
        }
    }
}

TEST(HolidayRecord, ElevenLittleEndianBytes) {
    HolidayRule r = rule("x", 'W', 320, true, 2, 1995, -2);
    // The reserved field is given a value of its own to show that it survives encoding and
    // decoding unchanged.
    r.reserved = 0xBEEF;
    const auto bytes = encodeHolidayRecord(r);
    // In order: active flag, fromYear 1995 as 0x07CB, toYear -2 in two's complement, kind, value
    // 320 as 0x0140, reserved and weekday. Two-byte fields have the low byte first.
    const std::array<std::uint8_t, 11> golden = {0x01, 0xCB, 0x07, 0xFE, 0xFF, 'W',
                                                 0x40, 0x01, 0xEF, 0xBE, 0x02};
    EXPECT_EQ(bytes, golden);
    HolidayRule back;
    // The record does not contain the name, so it is copied by hand before the two rules are
    // compared.
    back.name = r.name;
    decodeHolidayRecord(bytes, back);
    EXPECT_EQ(back, r);
}

// A calendar of the kind given, with the German names.
template <class Kind>
class FreeDays : public ::testing::Test {
protected:
    // Sets only the names. The tests below rely on a new calendar already having Saturday and
    // Sunday as active weekend days.
    FreeDays() : cal(ui) { support::fillGermanNames(cal); }
    bool isFree(int day, int month, int year) const {
        return cal.isFreeDayNumber(dayNumberOf(day, month, year));
    }
    support::FakeServices ui;
    Kind cal;
};

using Holidays = FreeDays<Calendar>;

TEST_F(Holidays, WeekendAndActiveHolidaysAreFree) {
    // Day 121 is 1 May, after the 120 days of January to April in a common year, and 358 is 24
    // December.
    cal.editHolidays() = {rule("Tag der Arbeit", 'D', 121), rule("Heiligabend", 'D', 358, false)};
    EXPECT_TRUE(isFree(1, 5, 2026));     // Friday, active holiday
    EXPECT_FALSE(isFree(24, 12, 2025));  // Wednesday, inactive holiday
    EXPECT_TRUE(isFree(27, 12, 2025));   // Saturday
    EXPECT_TRUE(isFree(28, 12, 2025));   // Sunday
    EXPECT_FALSE(isFree(29, 12, 2025));  // Monday
    // Numbers outside the range count as not free, even where the weekday would be a weekend.
    EXPECT_FALSE(cal.isFreeDayNumber(kFirstDayNumber - 1));
    EXPECT_FALSE(cal.isFreeDayNumber(kLastDayNumber + 1));
    EXPECT_FALSE(cal.isFreeDayNumber(0));

    std::vector<std::string> list;
    // The inactive holiday appears here although its day is not free.
    EXPECT_TRUE(cal.monthHolidayList(12, 2025, list));
    EXPECT_EQ(list, std::vector<std::string>{"24.12.: Heiligabend"});
    list.clear();
    EXPECT_TRUE(cal.monthHolidayList(5, 2026, list));
    EXPECT_EQ(list, std::vector<std::string>{" 1. 5.: Tag der Arbeit"});
}

TEST_F(Holidays, WeekendFlagsOffLeaveOnlyHolidays) {
    cal.header().weekendDay1Active = false;
    cal.header().weekendDay2Active = false;
    cal.editHolidays() = {rule("Neujahr", 'D', 1)};
    EXPECT_FALSE(isFree(27, 12, 2025));
    EXPECT_FALSE(isFree(28, 12, 2025));
    EXPECT_TRUE(isFree(1, 1, 2026));
    // A different pair of weekend days.
    cal.header().weekendDay1 = 4;
    cal.header().weekendDay1Active = true;
    EXPECT_TRUE(isFree(26, 12, 2025));  // Friday
    EXPECT_FALSE(isFree(27, 12, 2025));
}

TEST_F(Holidays, NamesOfFreeDays) {
    // The inactive rule stands first and falls on the same day as the active one, so a lookup that
    // took the first match would return the wrong name.
    cal.editHolidays() = {
        rule("Inaktiv", 'D', 121, false), rule("Tag der Arbeit", 'D', 121),
        rule("Samstagsfest", 'D', 2),  // Saturday 2 January 2027
    };
    EXPECT_EQ(cal.holidayNameOf(dayNumberOf(1, 5, 2026)), "Tag der Arbeit");
    EXPECT_EQ(cal.holidayNameOf(dayNumberOf(2, 1, 2027)), "Samstagsfest");
    EXPECT_EQ(cal.holidayNameOf(dayNumberOf(3, 1, 2027)), "");  // plain Sunday
    EXPECT_EQ(cal.holidayNameOf(dayNumberOf(4, 1, 2027)), "");  // working day
    EXPECT_EQ(cal.weekdayNameOf(dayNumberOf(1, 5, 2026)), "Freitag");
    EXPECT_EQ(cal.weekdayNameOf(kLastDayNumber + 1), "");
}

TEST_F(Holidays, CacheKeepsFourPerDayInListOrderAndFollowsTheYear) {
    auto& list = cal.editHolidays();
    // Five rules share one day, but an entry has room for four. The fifth, "e", is left out while
    // the earlier ones keep their order.
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        list.push_back(rule(name, 'D', 100, false));
    }
    list.push_back(rule("leap", 'S', 0));
    // 10 April is day 100 of a common year, 90 days up to the end of March plus 10.
    const int n = dayOfYear(10, 4, 2026);
    EXPECT_EQ(cal.holidayEntries(n, 2026), (HolidayEntries{0, 1, 2, 3}));
    EXPECT_EQ(cal.cacheYear(), 2026);
    std::vector<std::string> texts;
    cal.monthHolidayList(4, 2026, texts);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"10. 4.: a", "10. 4.: b", "10. 4.: c", "10. 4.: d"}));
    // In a leap year D 100 is day 101; day 60 holds the leap day.
    EXPECT_EQ(cal.holidayEntries(60, 2028), (HolidayEntries{5, -1, -1, -1}));
    EXPECT_EQ(cal.holidayEntries(101, 2028), (HolidayEntries{0, 1, 2, 3}));
    EXPECT_EQ(cal.holidayEntries(60, 2026), (HolidayEntries{-1, -1, -1, -1}));

    // An edit drops the cache, so the change shows at once.
    cal.editHolidays()[0].active = true;
    EXPECT_EQ(cal.cacheYear(), 0);
    EXPECT_TRUE(isFree(10, 4, 2026));
    cal.editHolidays().erase(cal.editHolidays().begin());
    EXPECT_FALSE(isFree(10, 4, 2026));
    // The positions look the same as before the erase but now stand for "b" to "e", since the
    // rules moved up by one.
    EXPECT_EQ(cal.holidayEntries(n, 2026), (HolidayEntries{0, 1, 2, 3}));
}

TEST_F(Holidays, WorkingDayCounts) {
    cal.editHolidays() = {rule("Neujahr", 'D', 1), rule("Tag der Arbeit", 'D', 121)};
    // August 2026 starts on a Saturday.
    EXPECT_EQ(cal.workingDayOfMonth(2, 8, 2026), 0);  // Sunday
    EXPECT_EQ(cal.workingDayOfMonth(3, 8, 2026), 1);  // first Monday
    // The month has five Saturdays and five Sundays, so 21 of its 31 days are working days.
    EXPECT_EQ(cal.workingDayOfMonth(31, 8, 2026), 21);
    EXPECT_EQ(cal.workingDayOfMonth(4, 5, 2026), 1);  // 1 May holiday, 2/3 weekend
    // January 2026: Thursday 1 is a holiday, Friday 2 is the first working day.
    EXPECT_EQ(cal.workingDaysOfYearUpTo(1, 1, 2026), 0);
    EXPECT_EQ(cal.workingDaysOfYearUpTo(2, 1, 2026), 1);
    EXPECT_EQ(cal.workingDaysOfYearUpTo(4, 1, 2026), 1);
    // 2026 has 52 weeks of five weekdays plus one more Thursday, which makes 261. Both holidays
    // fall on weekdays and are taken off.
    EXPECT_EQ(cal.workingDaysOfYearUpTo(31, 12, 2026), 261 - 2);
}

using SubstituteDays = FreeDays<SubstituteDayCalendar>;

TEST_F(SubstituteDays, AHolidayOnTheWeekendFreesTheNextWorkingDay) {
    EXPECT_EQ(cal.typeLetter(), 'E');
    // 1 November 2026 is a Sunday; 3 January 2027 a Sunday, 2 January a Saturday.
    cal.editHolidays() = {rule("Sonntagsfest", 'D', 305), rule("Samstagsfest", 'D', 2),
                          rule("Sonntagsfest 2", 'D', 3)};
    EXPECT_TRUE(isFree(2, 11, 2026));   // Monday after
    EXPECT_FALSE(isFree(3, 11, 2026));  // Tuesday is a working day again
    // The substitute day is free but has no name of its own; the holiday's name stays with the
    // Sunday.
    EXPECT_EQ(cal.holidayNameOf(dayNumberOf(2, 11, 2026)), "");

    // Two holidays on one weekend still give a single substitute day, so Tuesday is a working day
    // again.
    EXPECT_TRUE(isFree(4, 1, 2027));  // holidays on both days: Monday only
    EXPECT_FALSE(isFree(5, 1, 2027));
    // Friday 1 January works, 2 and 3 are the weekend, 4 the substitute day.
    EXPECT_EQ(cal.workingDayOfMonth(5, 1, 2027), 2);
}

TEST_F(SubstituteDays, OnlyActiveHolidaysOnActiveWeekendDaysCount) {
    cal.editHolidays() = {rule("Samstagsfest", 'D', 2), rule("Inaktiv", 'D', 305, false)};
    // With this flag off the holiday no longer falls on a weekend day. It is free in its own right
    // and leaves Monday a working day.
    cal.header().weekendDay1Active = false;  // Saturday is a working day
    EXPECT_TRUE(isFree(2, 1, 2027));         // the holiday itself
    EXPECT_FALSE(isFree(4, 1, 2027));
    EXPECT_FALSE(isFree(2, 11, 2026));  // inactive holiday on Sunday
}

TEST_F(SubstituteDays, ThePlainCalendarHasNoSubstitutes) {
    // Uses the same Sunday holiday as the first substitute test, so only the class of the calendar
    // makes the difference.
    Calendar plain(ui);
    plain.editHolidays() = {rule("Sonntagsfest", 'D', 305)};
    EXPECT_FALSE(plain.isFreeDayNumber(dayNumberOf(2, 11, 2026)));
}

TEST_F(SubstituteDays, TheWalkBackStopsAtTheStartOfTheRange) {
    cal.editHolidays() = {rule("Neujahr", 'D', 1)};
    // 1 January 1582 is a Friday: no free run before it to look at.
    EXPECT_TRUE(isFree(1, 1, 1582));
    // This Monday follows a free weekend and a holiday that fell on Friday. Nothing was lost to
    // the weekend, so there is no substitute day, and the days before it end at the start of the
    // range.
    EXPECT_FALSE(isFree(4, 1, 1582));
}

}  // namespace
}  // namespace calendar
