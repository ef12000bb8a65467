// RRULEs other programs write, read as follow-up rules where one gives the
// same dates from the event's start, and refused where none does.

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "ical/rule_mapping.h"
#include "support/fake_services.h"

namespace ical {
namespace {

TEST(RuleMapping, RecurrencesOfOtherProgramsAsRules) {
    support::FakeServices ui;
    calendar::Calendar calendar(ui);
    struct Case {
        const char* rrule;
        int day, month, year;
        int kind;  // -1: no rule gives its dates
        int count, p1, p2, p3;
    };
    const Case cases[] = {
        {"FREQ=DAILY;INTERVAL=2;COUNT=5", 6, 1, 2025, 1, 4, 2, 0, 0},
        {"FREQ=WEEKLY", 8, 1, 2025, 8, -1, 1, 2, 0},  // the start's weekday
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=WE;WKST=MO", 8, 1, 2025, 8, -1, 2, 2, 0},
        {"FREQ=MONTHLY;BYDAY=-1FR", 31, 1, 2025, 6, -1, 1, -1, 4},
        {"FREQ=MONTHLY;BYDAY=2TU;COUNT=3", 14, 1, 2025, 6, 2, 1, 2, 1},
        {"FREQ=MONTHLY", 15, 1, 2025, 3, -1, 1, 15, 0},
        {"FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=-1", 31, 1, 2025, 3, -1, 1, 31, 0},
        {"FREQ=YEARLY", 24, 12, 2024, 7, -1, 24, 12, 1},
        {"FREQ=YEARLY;INTERVAL=4;BYMONTH=3;BYMONTHDAY=1", 1, 3, 2025, 7, -1, 1, 3, 4},
        {"FREQ=MONTHLY;BYMONTHDAY=13;BYDAY=FR", 13, 12, 2024, 9, -1, 13, 4, 0},
        // The planner would take the last day of shorter months; these skip them.
        {"FREQ=MONTHLY;BYMONTHDAY=31", 31, 1, 2025, -1, 0, 0, 0, 0},
        {"FREQ=MONTHLY", 30, 1, 2025, -1, 0, 0, 0, 0},
        {"FREQ=YEARLY", 29, 2, 2024, -1, 0, 0, 0, 0},
        // The planner takes the fourth where there is no fifth.
        {"FREQ=MONTHLY;BYDAY=5MO", 31, 3, 2025, -1, 0, 0, 0, 0},
        // The start is not a date of the rule.
        {"FREQ=WEEKLY;BYDAY=MO", 8, 1, 2025, -1, 0, 0, 0, 0},
        // More than one date in a period, an end date, hours.
        {"FREQ=WEEKLY;BYDAY=MO,WE", 6, 1, 2025, -1, 0, 0, 0, 0},
        {"FREQ=DAILY;UNTIL=20250301T000000Z", 6, 1, 2025, -1, 0, 0, 0, 0},
        {"FREQ=HOURLY;INTERVAL=4", 6, 1, 2025, -1, 0, 0, 0, 0},
        {"FREQ=DAILY;COUNT=5000", 6, 1, 2025, -1, 0, 0, 0, 0},
        {"nonsense", 6, 1, 2025, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto base = calendar::dayNumberOf(c.day, c.month, c.year);
        const auto rule = ruleOfRecurrence(calendar, base, c.rrule);
        if (c.kind < 0) {
            EXPECT_FALSE(rule) << c.rrule;
            continue;
        }
        ASSERT_TRUE(rule) << c.rrule;
        EXPECT_EQ(rule->kind(), c.kind) << c.rrule;
        EXPECT_EQ(rule->count(), c.count) << c.rrule;
        EXPECT_EQ(rule->p1(), c.p1) << c.rrule;
        EXPECT_EQ(rule->p2(), c.p2) << c.rrule;
        EXPECT_EQ(rule->p3(), c.p3) << c.rrule;
        EXPECT_EQ(rule->holidayMode(), 0) << c.rrule;
        // And the rule goes out as an RRULE with the same dates.
        const auto back = exactRecurrence(calendar, base, *rule);
        ASSERT_TRUE(back) << c.rrule;
        EXPECT_TRUE(ruleGivesRecurrence(calendar, base, *rule, *back)) << c.rrule;
    }
}

TEST(RuleMapping, TheSeventeenBytesInHex) {
    followup::RecurrenceRule rule;
    for (std::size_t i = 0; i < rule.bytes.size(); ++i) {
        rule.bytes[i] = static_cast<std::uint8_t>(i * 17 + 3);
    }
    const std::string hex = ruleToHex(rule);
    EXPECT_EQ(hex, "031425364758697A8B9CADBECFE0F10213");
    EXPECT_EQ(ruleFromHex(hex), rule);
    EXPECT_FALSE(ruleFromHex(hex.substr(1)));
    EXPECT_FALSE(ruleFromHex("031425364758697A8B9CADBECFE0F1021G"));
}

}  // namespace
}  // namespace ical
