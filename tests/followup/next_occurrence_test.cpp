/*
 * Checks how the next date of a recurrence rule is worked out from a base day and a calendar. The
 * tests build rules with the fixture helpers, partly as tables of NextCase rows, and hand them to
 * nextOccurrence with the calendar each test inherits. A date that is found lies after the base; 0
 * stands for no date, be it because the range up to 31 December 2399 is used up or because the
 * rule makes no sense. The last test calls moveOffFreeDay directly, which shifts a date off a
 * weekend or holiday.
 */
#include "followup/next_occurrence.h"

#include <gtest/gtest.h>

#include "followup/rule_fixture.h"

namespace {

using fixture::day;
using fixture::rule;
using followup::HolidayMode;
using followup::nextOccurrence;
using followup::RecurrenceRule;
using followup::RuleKind;

// Weekday numbers start at 0 for Monday, so 7 is already out of range.
constexpr int kMon = 0, kTue = 1, kWed = 2, kFri = 4, kSat = 5;

// The numbers after the kind in rule() change their meaning with it: MonthlyOnWeekday takes
// months, which one, weekday; Yearly takes day, month, years; Weekly takes weeks, weekday;
// DateAndWeekday takes day of the month, weekday.
struct NextCase {
    const char* name;
    RecurrenceRule rule;
    calendar::DayNumber base;
    // 0 when the rule must give no date.
    calendar::DayNumber expected;
};

// Each TEST_F runs on a new object, so holidays added in one test are gone in the next. The
// protected base still lets the test bodies use cal and addHoliday.
class NextOccurrenceTest : public ::testing::Test, protected fixture::WeekendCalendar {};

// Where counting starts depends on the kind. MonthlyOnDay with 15 from 10 January 2025 passes over
// 15 January and gives 15 February, but with -1 the base month counts: 31 January for an interval
// of 1, 28 February for 2. Yearly counts the base year while its date is still ahead. Weekly
// counts from the week of the base, so Wednesday from Monday 6 January is the 15th, not the 8th.
TEST_F(NextOccurrenceTest, KindsOnAWeekendCalendar) {
    // A position past the month's end falls back: the 31st becomes 28 February, the fifth Monday
    // the fourth. The last week is the last one whose Sunday is still in the month, so February
    // 2025 gives Wednesday the 19th, as the week of the 26th runs into March. With
    // WorkingDayBefore, 4 and 5 January move back to Friday the 3rd, the base itself, which does
    // not count, so Monday the 6th is due.
    const NextCase cases[] = {
        {"every 3rd day from a Friday lands on Monday", rule(RuleKind::EveryNDays, 3),
         day(3, 1, 2025), day(6, 1, 2025)},
        {"every day, working day before: the weekend falls back onto the base",
         rule(RuleKind::EveryNDays, 1, 0, 0, HolidayMode::WorkingDayBefore), day(3, 1, 2025),
         day(6, 1, 2025)},
        {"every day, working day after",
         rule(RuleKind::EveryNDays, 1, 0, 0, HolidayMode::WorkingDayAfter), day(3, 1, 2025),
         day(6, 1, 2025)},
        {"every day, skipping free days", rule(RuleKind::EveryNDays, 1, 0, 0, HolidayMode::Skip),
         day(3, 1, 2025), day(6, 1, 2025)},
        {"every 3rd working day from a Thursday", rule(RuleKind::EveryNWorkingDays, 3),
         day(2, 1, 2025), day(7, 1, 2025)},
        {"monthly on the 31st gives the end of February", rule(RuleKind::MonthlyOnDay, 1, 31),
         day(15, 1, 2025), day(28, 2, 2025)},
        {"monthly on the 15th starts in the next month", rule(RuleKind::MonthlyOnDay, 1, 15),
         day(10, 1, 2025), day(15, 2, 2025)},
        {"monthly on the last day, still ahead in the base month",
         rule(RuleKind::MonthlyOnDay, 1, -1), day(10, 1, 2025), day(31, 1, 2025)},
        {"monthly on the last day, from the last day", rule(RuleKind::MonthlyOnDay, 1, -1),
         day(31, 1, 2025), day(28, 2, 2025)},
        {"every 2nd month on the last day counts the base month",
         rule(RuleKind::MonthlyOnDay, 2, -1), day(10, 1, 2025), day(28, 2, 2025)},
        {"monthly on day 1, Saturday moved to the working day after",
         rule(RuleKind::MonthlyOnDay, 1, 1, 0, HolidayMode::WorkingDayAfter), day(10, 1, 2025),
         day(3, 2, 2025)},
        {"monthly on day 1, Saturday moved to the working day before",
         rule(RuleKind::MonthlyOnDay, 1, 1, 0, HolidayMode::WorkingDayBefore), day(10, 1, 2025),
         day(31, 1, 2025)},
        {"monthly on day 1, skipping two Saturdays",
         rule(RuleKind::MonthlyOnDay, 1, 1, 0, HolidayMode::Skip), day(10, 1, 2025),
         day(1, 4, 2025)},
        {"monthly on the 1st working day", rule(RuleKind::MonthlyOnWorkingDay, 1, 1),
         day(10, 1, 2025), day(3, 2, 2025)},
        {"monthly on the 25th working day of a month with 20",
         rule(RuleKind::MonthlyOnWorkingDay, 1, 25), day(10, 1, 2025), day(28, 2, 2025)},
        {"monthly on the last working day", rule(RuleKind::MonthlyOnWorkingDay, 1, -1),
         day(10, 1, 2025), day(28, 2, 2025)},
        {"monthly in the first week on Wednesday", rule(RuleKind::MonthlyInWeek, 1, 1, kWed),
         day(10, 1, 2025), day(5, 2, 2025)},
        {"monthly in the last week on Wednesday", rule(RuleKind::MonthlyInWeek, 1, -1, kWed),
         day(10, 1, 2025), day(19, 2, 2025)},
        {"last week of a month that ends on a Sunday", rule(RuleKind::MonthlyInWeek, 1, -1, kWed),
         day(10, 7, 2025), day(27, 8, 2025)},
        {"monthly on the second Tuesday", rule(RuleKind::MonthlyOnWeekday, 1, 2, kTue),
         day(10, 1, 2025), day(11, 2, 2025)},
        {"monthly on the last Friday", rule(RuleKind::MonthlyOnWeekday, 1, -1, kFri),
         day(10, 1, 2025), day(28, 2, 2025)},
        {"fifth Monday of a month with four gives the fourth",
         rule(RuleKind::MonthlyOnWeekday, 1, 5, kMon), day(10, 1, 2025), day(24, 2, 2025)},
        {"yearly on 24 December, still ahead", rule(RuleKind::Yearly, 24, 12, 1), day(10, 1, 2025),
         day(24, 12, 2025)},
        {"yearly on 24 December, from that day", rule(RuleKind::Yearly, 24, 12, 1),
         day(24, 12, 2025), day(24, 12, 2026)},
        {"every second year on 24 December", rule(RuleKind::Yearly, 24, 12, 2), day(10, 1, 2025),
         day(24, 12, 2026)},
        {"29 February in a common year gives the 28th", rule(RuleKind::Yearly, 29, 2, 1),
         day(1, 3, 2025), day(28, 2, 2026)},
        {"weekly on Wednesday from a Monday skips the same week", rule(RuleKind::Weekly, 1, kWed),
         day(6, 1, 2025), day(15, 1, 2025)},
        {"every two weeks on Monday from a Monday", rule(RuleKind::Weekly, 2, kMon),
         day(6, 1, 2025), day(20, 1, 2025)},
        {"Friday the 13th from New Year", rule(RuleKind::DateAndWeekday, 13, kFri), day(1, 1, 2025),
         day(13, 6, 2025)},
        {"Friday the 13th from a Friday the 13th", rule(RuleKind::DateAndWeekday, 13, kFri),
         day(13, 6, 2025), day(13, 2, 2026)},
        {"two days before Easter Sunday", fixture::holidayRule('O', 0, -2), day(1, 1, 2025),
         day(18, 4, 2025)},
        {"two days before Easter Sunday, from that day", fixture::holidayRule('O', 0, -2),
         day(18, 4, 2025), day(3, 4, 2026)},
        {"the day after Easter Sunday, from that day", fixture::holidayRule('O', 0, 1),
         day(21, 4, 2025), day(6, 4, 2026)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextOccurrence(cal, c.base, c.rule), c.expected);
    }
}

TEST_F(NextOccurrenceTest, HolidaysAreFreeDaysToo) {
    // 121 is the day of the year: 31 + 28 + 31 + 30 = 120 days come before 1 May in a common year.
    addHoliday(calendar::kFixedDate, 121, "Maifeiertag");  // Thursday 1 May 2025
    const auto after = rule(RuleKind::EveryNDays, 1, 0, 0, HolidayMode::WorkingDayAfter);
    EXPECT_EQ(nextOccurrence(cal, day(30, 4, 2025), after), day(2, 5, 2025));
    EXPECT_EQ(nextOccurrence(cal, day(30, 4, 2025), rule(RuleKind::EveryNWorkingDays, 1)),
              day(2, 5, 2025));
    // The relative holiday needs no entry in the calendar; a holiday there moves it.
    addHoliday('O', 1, "Ostermontag");
    // The day after Easter Sunday 2025 is 21 April. Only the entry added above makes that Monday a
    // free day, so WorkingDayAfter moves it to Tuesday the 22nd.
    const auto mode = fixture::holidayRule('O', 0, 1, 0, HolidayMode::WorkingDayAfter);
    EXPECT_EQ(nextOccurrence(cal, day(1, 1, 2025), mode), day(22, 4, 2025));
}

TEST_F(NextOccurrenceTest, NoDateBeyondTheRange) {
    const calendar::DayNumber last = day(31, 12, 2399);
    // From the last day a further step leaves the range, and 0 is due rather than the last day
    // again. The base of 15 November 2399 checks a step across the end: three months on is
    // February 2400.
    const NextCase cases[] = {
        {"monthly on a day", rule(RuleKind::MonthlyOnDay, 1, 15), last, 0},
        {"monthly on the last day", rule(RuleKind::MonthlyOnDay, 1, -1), last, 0},
        {"monthly on a working day", rule(RuleKind::MonthlyOnWorkingDay, 1, 1), last, 0},
        {"monthly on the last working day", rule(RuleKind::MonthlyOnWorkingDay, 1, -1), last, 0},
        {"monthly on a working day, a step short of the end",
         rule(RuleKind::MonthlyOnWorkingDay, 3, 1), day(15, 11, 2399), 0},
        {"monthly in a week", rule(RuleKind::MonthlyInWeek, 1, 1, kWed), last, 0},
        {"monthly on a weekday", rule(RuleKind::MonthlyOnWeekday, 1, 1, kWed), last, 0},
        {"yearly", rule(RuleKind::Yearly, 1, 1, 1), last, 0},
        {"date and weekday", rule(RuleKind::DateAndWeekday, 13, kFri), last, 0},
        {"every n days", rule(RuleKind::EveryNDays, 1), last, 0},
        {"every n working days", rule(RuleKind::EveryNWorkingDays, 1), last, 0},
        {"weekly", rule(RuleKind::Weekly, 1, kWed), last, 0},
        {"relative to a holiday", fixture::holidayRule('O', 0, 0), last, 0},
        {"a base before the range", rule(RuleKind::EveryNDays, 1), day(31, 12, 1581), 0},
        {"no date at all", rule(RuleKind::EveryNDays, 1), 0, 0},
        {"kind 0", rule(RuleKind::None, 1), day(1, 1, 2025), 0},
        {"an unknown kind",
         [] {
             auto r = rule(RuleKind::EveryNDays, 1);
             // The kind is overwritten after the rule is built, which is why this row runs a
             // lambda on the spot.
             r.setKindValue(11);
             return r;
         }(),
         day(1, 1, 2025), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextOccurrence(cal, c.base, c.rule), c.expected);
    }
}

TEST_F(NextOccurrenceTest, SkipOverOnlyFreeDatesEndsAtTheRange) {
    // Every Saturday is free: the search walks week by week to 2399 and gives up.
    const auto saturdays = rule(RuleKind::Weekly, 1, kSat, 0, HolidayMode::Skip);
    // More than 42,000 Saturdays are tried and dropped, so this also shows that a long search
    // ends.
    EXPECT_EQ(nextOccurrence(cal, day(1, 1, 1583), saturdays), 0);
    const auto everySeventh = rule(RuleKind::EveryNDays, 7, 0, 0, HolidayMode::Skip);
    EXPECT_EQ(nextOccurrence(cal, day(4, 1, 2025), everySeventh), 0);  // from a Saturday
}

// The base is a valid day in each row, so 0 has to come from the rule being turned down. With
// Skip, a step of 0 weeks would offer the same free Saturday again and again. Positions count from
// 1, or back from -1, so 0 names none.
TEST_F(NextOccurrenceTest, HostileRulesEnd) {
    // Values no dialog makes, as a file written elsewhere may hold them.
    const NextCase cases[] = {
        {"interval 0, every n days", rule(RuleKind::EveryNDays, 0), day(1, 1, 2025), 0},
        {"negative interval, working days", rule(RuleKind::EveryNWorkingDays, -4), day(1, 1, 2025),
         0},
        {"weekday 7", rule(RuleKind::Weekly, 1, 7), day(1, 1, 2025), 0},
        {"date and weekday 9", rule(RuleKind::DateAndWeekday, 13, 9), day(1, 1, 2025), 0},
        {"week 0", rule(RuleKind::MonthlyInWeek, 1, 0, kWed), day(1, 1, 2025), 0},
        {"month 13", rule(RuleKind::Yearly, 1, 13, 1), day(1, 1, 2025), 0},
        {"weekly with 0 weeks on a Saturday, skipping",
         rule(RuleKind::Weekly, 0, kSat, 0, HolidayMode::Skip), day(1, 1, 2025), 0},
        {"monthly on day 0", rule(RuleKind::MonthlyOnDay, 1, 0), day(1, 1, 2025), 0},
        // Counted from the end past any month's length, the walk back would leave
        // the month and the year and give dates years before the base.
        {"monthly on day -32", rule(RuleKind::MonthlyOnDay, 1, -32), day(17, 9, 1992), 0},
        {"monthly on day -400", rule(RuleKind::MonthlyOnDay, 1, -400), day(17, 9, 1992), 0},
        {"monthly on day -32768", rule(RuleKind::MonthlyOnDay, 1, -32768), day(17, 9, 1992), 0},
        {"working day 0", rule(RuleKind::MonthlyOnWorkingDay, 1, 0), day(1, 1, 2025), 0},
        // An interval below one would give the base again or a date before it, and
        // a planning run would never get past it.
        {"every 0 months on the 1st working day", rule(RuleKind::MonthlyOnWorkingDay, 0, 1),
         day(10, 1, 2025), 0},
        {"every 0 months on the 15th", rule(RuleKind::MonthlyOnDay, 0, 15), day(20, 1, 2025), 0},
        {"every 0 months in the first week", rule(RuleKind::MonthlyInWeek, 0, 1, kWed),
         day(20, 1, 2025), 0},
        {"every -1 months on the second Tuesday", rule(RuleKind::MonthlyOnWeekday, -1, 2, kTue),
         day(20, 1, 2025), 0},
        {"weekly with 0 weeks from the weekday itself", rule(RuleKind::Weekly, 0, kMon),
         day(6, 1, 2025), 0},
        {"weekly with a negative interval", rule(RuleKind::Weekly, -2, kMon), day(6, 1, 2025), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextOccurrence(cal, c.base, c.rule), c.expected);
    }
}

// The last argument is the direction: 1 moves forward, -1 back, and 0 leaves even a free day
// alone.
TEST_F(NextOccurrenceTest, MoveOffFreeDay) {
    const calendar::DayNumber saturday = day(4, 1, 2025);
    // Sunday the 5th is free as well, so the move goes on until it meets a working day.
    EXPECT_EQ(followup::moveOffFreeDay(cal, saturday, 1), day(6, 1, 2025));
    EXPECT_EQ(followup::moveOffFreeDay(cal, saturday, -1), day(3, 1, 2025));
    EXPECT_EQ(followup::moveOffFreeDay(cal, saturday, 0), saturday);
    EXPECT_EQ(followup::moveOffFreeDay(cal, day(3, 1, 2025), 1), day(3, 1, 2025));
    // Free days at the ends of the range stay where they are.
    addHoliday(calendar::kFixedDate, 1, "Neujahr");
    // 31 December 2399 is a Friday, so it is this entry that makes it free; without it the day
    // would have no need to move.
    addHoliday(calendar::kFixedDate, 365, "Silvester");
    // The day before lies in 1581, outside the range, so the holiday itself comes back.
    EXPECT_EQ(followup::moveOffFreeDay(cal, day(1, 1, 1582), -1), day(1, 1, 1582));
    EXPECT_EQ(followup::moveOffFreeDay(cal, day(31, 12, 2399), 1), day(31, 12, 2399));
    // Moving inward has room, so the same holiday gives way to Thursday the 30th.
    EXPECT_EQ(followup::moveOffFreeDay(cal, day(31, 12, 2399), -1), day(30, 12, 2399));
}

}  // namespace
