#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_file.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/temp_dir.h"
#include "tool/kdwtool_main.h"

namespace {

// A calendar file with Saturday and Sunday free and three holidays.
class RuleCommandTest : public ::testing::Test {
protected:
    RuleCommandTest() {
        calendar::Calendar cal(clock);
        support::fillGermanNames(cal);
        for (auto [kind, value, name] :
             {std::tuple{'D', 1, "Neujahr"}, std::tuple{'O', 0, "Ostersonntag"},
              std::tuple{'O', -2, "Karfreitag"}}) {
            calendar::HolidayRule h;
            h.active = true;
            h.kind = kind;
            h.value = static_cast<std::int16_t>(value);
            h.name = name;
            cal.editHolidays().push_back(h);
        }
        EXPECT_EQ(calendar::writeCalendarFile(cal, dir.file("D_KAL.DK3"), files), 0);
    }

    int run(std::vector<std::string> ruleArgs) {
        std::vector<std::string> args = {"--dir", dir.path(), "--calendar", dir.file("D_KAL.DK3"),
                                         "rule"};
        args.insert(args.end(), ruleArgs.begin(), ruleArgs.end());
        out.str("");
        err.str("");
        return tool::runKdwtool(args, dir.path(), files, out, err);
    }

    support::FakeServices clock;
    support::TempDir dir;
    platform::PosixFileSystem files;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(RuleCommandTest, DescribesTheRuleAndListsItsNextDates) {
    ASSERT_EQ(run({"--kind", "1", "--p1", "3", "--mode", "0", "--count", "5", "--from", "3.1.2025",
                   "--times", "3"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(),
              "Jeden 3. Tag (exakt)  5 Mal\n"
              "Mo.,  6. 1. 2025\n"
              "Do.,  9. 1. 2025\n"
              "So., 12. 1. 2025\n");
}

TEST_F(RuleCommandTest, HolidayRulesNameTheHolidayAndShowHolidaysOnTheDates) {
    ASSERT_EQ(run({"--kind", "10", "--holiday", "Ostersonntag", "--distance", "-2", "--from",
                   "1.1.2025", "--times", "2"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(),
              "2 Tage vor Ostersonntag (exakt)   unbegrenzt\n"
              "Fr., 18. 4. 2025 (Karfreitag)\n"
              "Fr.,  3. 4. 2026 (Karfreitag)\n");
}

TEST_F(RuleCommandTest, StopsAtTheFirstMissingDate) {
    ASSERT_EQ(run({"--kind", "7", "--p1", "1", "--p2", "1", "--p3", "1", "--from", "1.1.2398"}), 0)
        << err.str();
    EXPECT_EQ(out.str(),
              "Jedes 1. Jahr am 1. 1. (exakt)   unbegrenzt\n"
              "Fr.,  1. 1. 2399 (Neujahr)\n");
}

TEST_F(RuleCommandTest, ProblemsAreReported) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        const char* inErr;
    };
    const Case cases[] = {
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.exitCode);
        EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(RuleCommandTest, Help) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("Aufruf: kdwtool rule --kind K"), std::string::npos);
}

}  // namespace
