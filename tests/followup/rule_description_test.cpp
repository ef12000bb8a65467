/*
 * Pins the German text describeRule gives for follow-up rules, down to its spacing. The fixture's
 * builders make the rules, which are described against a calendar with German weekday names or
 * against none. The text runs from the recurrence through the free-day mode to the count. A
 * holiday's name comes from the calendar, so a test that expects one adds it first.
 */
#include "followup/rule_description.h"

#include <gtest/gtest.h>

#include "followup/rule_fixture.h"
#include "platform/charset.h"

namespace {

using fixture::holidayRule;
using fixture::rule;
using followup::describeRule;
using followup::HolidayMode;
using followup::RecurrenceRule;
using followup::RuleKind;

// The expected text passes through platform::ansi before the comparison; otherwise rows with
// umlauts would not match.
struct TextCase {
    const char* name;
    RecurrenceRule rule;
    const char* text;  // UTF-8
};

class DescribeRuleTest : public ::testing::Test, protected fixture::WeekendCalendar {};

TEST_F(DescribeRuleTest, KindsModesAndCounts) {
    // Arguments left out of rule() mean mode Exact and count 1. A negative position counts from
    // the end and prints without its sign: p2 = -1 gives "1.letzten". Weekdays start at Monday =
    // 0, so 4 is Friday. Count -1 prints "unbegrenzt", while 0 still prints "0 Mal".
    const TextCase cases[] = {
        {"no follow-up", RecurrenceRule{}, "Keine Wiedervorlage"},
        {"every 3rd day, exact, 5 times",
         rule(RuleKind::EveryNDays, 3, 0, 0, HolidayMode::Exact, 5), "Jeden 3. Tag (exakt)  5 Mal"},
        {"every working day, after, unlimited",
         rule(RuleKind::EveryNWorkingDays, 1, 0, 0, HolidayMode::WorkingDayAfter, -1),
         "Jeden 1. Werktag (Wt. danach)   unbegrenzt"},
        {"every 2nd month on the last day, before, 0 times",
         rule(RuleKind::MonthlyOnDay, 2, -1, 0, HolidayMode::WorkingDayBefore, 0),
         "Jeden 2. Mon. am 1.letzten  (Wt. vorher)  0 Mal"},
        {"monthly on the 15th", rule(RuleKind::MonthlyOnDay, 1, 15),
         "Jeden 1. Mon. am 15. (exakt)  1 Mal"},
        {"monthly on the last working day", rule(RuleKind::MonthlyOnWorkingDay, 1, -1),
         "Jeden 1. Mon. am 1.letzten Werktag (exakt)  1 Mal"},
        {"monthly on the 3rd working day", rule(RuleKind::MonthlyOnWorkingDay, 1, 3),
         "Jeden 1. Mon. am 3.Werktag (exakt)  1 Mal"},
        {"monthly in the last week on Friday", rule(RuleKind::MonthlyInWeek, 3, -1, 4),
         "Jeden 3. Mon. i. d. 1. letzten Woche Fr. (exakt)  1 Mal"},
        {"second Tuesday, skipping, 12 times",
         rule(RuleKind::MonthlyOnWeekday, 1, 2, 1, HolidayMode::Skip, 12),
         "Jeden 1. Mon. am 2. Di. (Ft. überspringen)  12 Mal"},
        {"yearly on 24 December, unlimited",
         rule(RuleKind::Yearly, 24, 12, 1, HolidayMode::Exact, -1),
         "Jedes 1. Jahr am 24. 12. (exakt)   unbegrenzt"},
        {"every 2 weeks on Wednesday", rule(RuleKind::Weekly, 2, 2),
         "Alle 2 Wochen Mittwoch. (exakt)  1 Mal"},
        {"Friday the 13th, 3 times",
         rule(RuleKind::DateAndWeekday, 13, 4, 0, HolidayMode::Exact, 3),
         "Wenn Freitag auf den 13. fällt (exakt)  3 Mal"},
        {"a mode no dialog makes has no text",
         [] {
             auto r = rule(RuleKind::EveryNDays, 1);
             // Set as a raw number; the bracketed mode part drops out and the count follows
             // directly.
             r.setHolidayModeValue(7);
             return r;
         }(),
         "Jeden 1. Tag  1 Mal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describeRule(&cal, c.rule), platform::ansi(c.text));
    }
}

TEST_F(DescribeRuleTest, LongWeekdayNamesAreCutToTen) {
    // Index 3 is Thursday. Ten characters leave "Donnerstag", and the full stop comes after the
    // cut.
    cal.weekdayNames()[3] = "Donnerstagabend";
    EXPECT_EQ(describeRule(&cal, rule(RuleKind::Weekly, 1, 3)),
              "Alle 1 Wochen Donnerstag. (exakt)  1 Mal");
}

TEST_F(DescribeRuleTest, HolidaysByNameOrByTheirRule) {
    addHoliday('O', 0, "Ostern");
    addHoliday(calendar::kFixedDate, 358, "Heiligabend");
    // A holiday is found by kind and value: 'O' with 0 is Ostern, 'O' with 49 is not there and is
    // spelled out from its rule. Value and distance stay separate, as in the row with -4 and 3.
    // Day 121 is 1 May, since April ends on day 120.
    const TextCase cases[] = {
        {"found in the calendar, two days before", holidayRule('O', 0, -2),
         "2 Tage vor Ostern (exakt)  1 Mal"},
        {"found in the calendar, on the day", holidayRule(calendar::kFixedDate, 358, 0),
         "Heiligabend (exakt)  1 Mal"},
        {"Easter-relative, no longer in the calendar", holidayRule('O', 49, 0),
         " (49 Tage nach Ostersonntag) (exakt)  1 Mal"},
        {"Advent-relative before, after a distance", holidayRule('A', -4, 3),
         "3 Tage nach  (4 Tage vor 1. Advent) (exakt)  1 Mal"},
        {"Advent itself", holidayRule('A', 0, 0), "1. Advent (exakt)  1 Mal"},
        {"a fixed date not in the calendar", holidayRule(calendar::kFixedDate, 121, 0),
         " 1. 5. (exakt)  1 Mal"},
        {"weekday on or after a date", holidayRule('W', 331, 0, 6),
         "dem ersten Sonntag ab dem 27.11. (exakt)  1 Mal"},
        {"leap day", holidayRule('S', 0, 0), "Schalttag (exakt)  1 Mal"},
        {"an unknown holiday kind", holidayRule('Q', 5, 0), " (exakt)  1 Mal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describeRule(&cal, c.rule), platform::ansi(c.text));
    }
}

TEST_F(DescribeRuleTest, CalendarLetterChangesFixedDatesAndLeapDays) {
    auto fixed = holidayRule(calendar::kFixedDate, 358, 0);
    // holidayRule sets 'G'; letter 0 brings the "chr." prefix and closes the gap between day and
    // month.
    fixed.setCalendarLetter(0);
    EXPECT_EQ(describeRule(&cal, fixed), "chr. 24.12. (exakt)  1 Mal");
    auto leap = holidayRule('S', 2, 0);
    // With 'F' the value 2 is printed as the leap day's number.
    leap.setCalendarLetter('F');
    EXPECT_EQ(describeRule(&cal, leap), "2. Schalttag (exakt)  1 Mal");
}

TEST_F(DescribeRuleTest, FixedDatesAreReadInACommonYear) {
    // Day 60 is 1 March in a common year even while the current date is in a leap year.
    cal.setCurrentDate(10, 6, 2024);
    // Counted in 2024 itself, day 60 would be 29 February (31 + 29).
    EXPECT_EQ(describeRule(&cal, holidayRule(calendar::kFixedDate, 60, 0)),
              " 1. 3. (exakt)  1 Mal");
}

TEST(DescribeRuleWithoutCalendar, FallsBackToNumbers) {
    // Without a calendar the short form numbers weekdays from 1, so p3 = 1 gives "Tag2"; the long
    // form prints the stored index, so 4 gives "Tag4". Day numbers stay unconverted.
    const TextCase cases[] = {
        {"short weekday", rule(RuleKind::MonthlyOnWeekday, 1, 2, 1),
         "Jeden 1. Mon. am 2. Tag2 (exakt)  1 Mal"},
        {"long weekday", rule(RuleKind::DateAndWeekday, 13, 4),
         "Wenn Tag4 auf den 13. fällt (exakt)  1 Mal"},
        {"fixed date", holidayRule(calendar::kFixedDate, 358, 0), "358. Tag (exakt)  1 Mal"},
        {"weekday after a date", holidayRule('W', 331, 0, 6),
         "dem ersten Tag6 ab dem 331. Tag d. J. (exakt)  1 Mal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describeRule(nullptr, c.rule), platform::ansi(c.text));
    }
}

TEST_F(DescribeRuleTest, CutTo255Characters) {
    // The name alone exceeds the limit, so the mode and count after it are lost too.
    addHoliday('O', 0, std::string(300, 'X'));
    const std::string text = describeRule(&cal, holidayRule('O', 0, 0));
    EXPECT_EQ(text, std::string(255, 'X'));
}

}  // namespace
