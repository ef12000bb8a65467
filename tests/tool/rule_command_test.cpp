/*
 * Drives the tool's rule command from its options to the printed text: a description of the
 * recurrence, then the dates that follow the start, with a holiday's name in brackets. The fixture
 * writes a small calendar and puts the common arguments in front, so a test gives just the options
 * of its rule. Dates are compared as whole output, problems by exit code and part of the message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_fixture.h"
#include "tool/tool_fixture.h"

namespace {

// A calendar file with Saturday and Sunday free and three holidays.
class RuleCommandTest : public fixture::ToolDirectory {
protected:
    RuleCommandTest() {
        writeGermanCalendar({fixture::rule("Neujahr", 'D', 1),
                             fixture::rule("Ostersonntag", 'O', 0),
                             fixture::rule("Karfreitag", 'O', -2)});
        // The command name comes last, because a test's arguments are appended and have to follow
        // it as options.
        leading = {"--dir", dir.path(), "--calendar", dir.file("D_KAL.DK3"), "rule"};
    }
};

// The start on 3 January is not listed; steps of three days give the 6th, 9th and 12th. --times
// limits the dates shown, while the count of 5 appears in the description.
TEST_F(RuleCommandTest, DescribesTheRuleAndListsItsNextDates) {
    ASSERT_EQ(run({"--kind", "1", "--p1", "3", "--mode", "0", "--count", "5", "--from", "3.1.2025",
                   "--times", "3"}),
              0)
        << err;
    EXPECT_EQ(out,
              "Jeden 3. Tag (exakt)  5 Mal\n"
              "Mo.,  6. 1. 2025\n"
              "Do.,  9. 1. 2025\n"
              "So., 12. 1. 2025\n");
}

// Easter 2025 is on 20 April, so a distance of -2 gives the 18th. The bracketed name comes from
// the calendar's own rule for that day.
TEST_F(RuleCommandTest, HolidayRulesNameTheHolidayAndShowHolidaysOnTheDates) {
    ASSERT_EQ(run({"--kind", "10", "--holiday", "Ostersonntag", "--distance", "-2", "--from",
                   "1.1.2025", "--times", "2"}),
              0)
        << err;
    EXPECT_EQ(out,
              "2 Tage vor Ostersonntag (exakt)   unbegrenzt\n"
              "Fr., 18. 4. 2025 (Karfreitag)\n"
              "Fr.,  3. 4. 2026 (Karfreitag)\n");
}

// The next date after 1 January 2398 is in 2399 and none follows in 2400; the list ends there with
// exit code 0.
TEST_F(RuleCommandTest, StopsAtTheFirstMissingDate) {
    ASSERT_EQ(run({"--kind", "7", "--p1", "1", "--p2", "1", "--p3", "1", "--from", "1.1.2398"}), 0)
        << err;
    EXPECT_EQ(out,
              "Jedes 1. Jahr am 1. 1. (exakt)   unbegrenzt\n"
              "Fr.,  1. 1. 2399 (Neujahr)\n");
}

// Exit code 2 marks wrong arguments; the holiday missing from the calendar gives 1, since its
// options are well formed.
TEST_F(RuleCommandTest, ProblemsAreReported) {
    const fixture::FailingRun cases[] = {
        {"no start date", {"--kind", "1", "--p1", "3"}, 2, "--from fehlt"},
        {"no kind", {"--from", "1.1.2025"}, 2, "--kind fehlt"},
        {"a mode that does not exist",
         {"--kind", "1", "--mode", "3", "--from", "1.1.2025"},
         2,
         "ungültiger Wert für --mode"},
        {"an unknown option",
         {"--kind", "1", "--every", "3", "--from", "1.1.2025"},
         2,
         "unbekannte Option --every"},
        {"a holiday without kind 10",
         {"--kind", "1", "--p1", "1", "--holiday", "Neujahr", "--from", "1.1.2025"},
         2,
         "--holiday"},
        {"a holiday the calendar does not have",
         {"--kind", "10", "--holiday", "Pfingsten", "--from", "1.1.2025"},
         1,
         "keinen Feiertag Pfingsten"},
        {"a kind 1 rule without its interval",
         {"--kind", "1", "--from", "1.1.2025"},
         2,
         "kdwtool rule: --p1 fehlt (--kind 1)"},
        {"a weekday for a rule of days",
         {"--kind", "1", "--p1", "2", "--p3", "4", "--from", "1.1.2025"},
         2,
         "kdwtool rule: --p3 gehört nicht zu --kind 1"},
        {"a yearly rule without its years",
         {"--kind", "7", "--p1", "1", "--p2", "1", "--from", "1.1.2025"},
         2,
         "kdwtool rule: --p3 fehlt (--kind 7)"},
        {"a parameter for a holiday rule",
         {"--kind", "10", "--holiday", "Neujahr", "--p1", "1", "--from", "1.1.2025"},
         2,
         "kdwtool rule: --p1 gehört nicht zu --kind 10"},
        {"an invalid date",
         {"--kind", "1", "--p1", "1", "--from", "31.2.2025"},
         2,
         "kdwtool rule: ungültiges Datum 31.2.2025"},
    };
    expectFailures(cases);
}

TEST_F(RuleCommandTest, Help) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.find("Aufruf: kdwtool rule --kind K"), std::string::npos);
}

}  // namespace
