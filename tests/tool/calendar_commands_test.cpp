#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_file.h"
#include "calendar/calendar_fixture.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/temp_dir.h"
#include "tool/calendar_access.h"
#include "tool/kdwtool_main.h"

namespace {

// A program directory with a small D_KAL.DK3: Saturday and Sunday free, an
// active holiday with an umlaut and an inactive one.
class CalendarCommands : public ::testing::Test {
protected:
    CalendarCommands() {
        calendar::Calendar cal(clock);
        support::fillGermanNames(cal);
        cal.editHolidays() = {fixture::rule("Maifeiertag", 'D', 121, true),
                              fixture::rule("Mariä Frühling", 'D', 60, true),
                              fixture::rule("Heiligabend", 'D', 358, false)};
        EXPECT_EQ(calendar::writeCalendarFile(cal, dir.file("D_KAL.DK3"), files), 0);
    }

    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        return tool::runKdwtool(args, dir.path(), files, out, err);
    }

    support::FakeServices clock;
    support::TempDir dir;
    platform::PosixFileSystem files;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CalendarCommands, Easter) {
    EXPECT_EQ(run({"easter", "2026"}), 0);
    EXPECT_EQ(out.str(), " 5. 4. 2026\n");
    EXPECT_EQ(run({"easter", "1700"}), 0);
    EXPECT_EQ(out.str(), "11. 4. 1700\n");
}

TEST_F(CalendarCommands, HolidaysOfAMonthInUtf8) {
    EXPECT_EQ(run({"holidays", "3", "2026"}), 0);
    EXPECT_EQ(out.str(), " 1. 3.: Mariä Frühling\n");
    EXPECT_EQ(run({"holidays", "dez", "2025"}), 0);
    EXPECT_EQ(out.str(), "24.12.: Heiligabend\n");
    EXPECT_EQ(run({"holidays", "mär", "2028"}), 0);  // day 61 of a leap year
    EXPECT_EQ(out.str(), " 1. 3.: Mariä Frühling\n");
    EXPECT_EQ(run({"holidays", "6", "2026"}), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(CalendarCommands, FreeDaysOfAYear) {
    EXPECT_EQ(run({"freedays", "2026"}), 0);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // 2026: 104 weekend days; 1 May is a Friday, 1 March a Sunday.
    EXPECT_EQ(lines.size(), 105u);
    EXPECT_EQ(lines.front(), " 3. 1. 2026 ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 1. 5. 2026 Maifeiertag"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 1. 3. 2026 Mariä Frühling"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "24.12. 2026 Heiligabend"), lines.end());
    EXPECT_EQ(lines.back(), "27.12. 2026 ");
}

TEST_F(CalendarCommands, CalendarOption) {
    calendar::Calendar other(clock);
    other.weekdayNames() = {"a", "b", "c", "d", "e", "f", "g"};
    other.monthNames().assign(12, "m");
    other.header().weekendDay1Active = false;
    other.header().weekendDay2Active = false;
    other.editHolidays() = {fixture::rule("Nur hier", 'D', 5, true)};
    const std::string path = dir.file("anders.dk3");
    ASSERT_EQ(calendar::writeCalendarFile(other, path, files), 0);
    EXPECT_EQ(run({"--calendar", path, "freedays", "2026"}), 0);
    EXPECT_EQ(out.str(), " 5. 1. 2026 Nur hier\n");
}

TEST_F(CalendarCommands, ArgumentErrorsAndHelp) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* inErr;
    } cases[] = {
        {"easter without year", {"easter"}, 2, "Aufruf: kdwtool easter JAHR"},
        {"easter with two years", {"easter", "2000", "2001"}, 2, "Aufruf: kdwtool easter"},
        {"year not a number", {"easter", "zwanzig"}, 2, "ungültiges Jahr zwanzig"},
        {"year before the range", {"freedays", "1581"}, 2, "ungültiges Jahr 1581"},
        {"year after the range", {"freedays", "2400"}, 2, "ungültiges Jahr 2400"},
        {"year with trailing text", {"easter", "2000x"}, 2, "ungültiges Jahr"},
        {"month out of range", {"holidays", "13", "2026"}, 2, "ungültiger Monat 13"},
        {"unknown month name", {"holidays", "Brumaire", "2026"}, 2, "ungültiger Monat"},
        {"holidays without year", {"holidays", "5"}, 2, "Aufruf: kdwtool holidays MONAT JAHR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    for (const char* command : {"easter", "freedays", "holidays"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run({command, "--help"}), 0);
        EXPECT_NE(out.str().find(std::string("Aufruf: kdwtool ") + command), std::string::npos);
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(CalendarCommands, MissingOrBadCalendarFails) {
    EXPECT_EQ(run({"--calendar", dir.file("FEHLT.DK3"), "easter", "2000"}), 1);
    EXPECT_NE(err.str().find("Datei " + dir.file("FEHLT.DK3") + " nicht gefunden!"),
              std::string::npos)
        << err.str();

    dir.write("KAPUTT.DK3", "kein Kalender");
    EXPECT_EQ(run({"--calendar", dir.file("KAPUTT.DK3"), "easter", "2000"}), 1);
    EXPECT_NE(
        err.str().find(platform::ansiToUtf8(platform::ansi("Ungültige Kalender-Definitionsdatei"))),
        std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");

    support::TempDir empty;
    out.str({});
    err.str({});
    EXPECT_EQ(
        tool::runKdwtool(std::vector<std::string>{"easter", "2000"}, empty.path(), files, out, err),
        1);
    EXPECT_NE(err.str().find("Datei D_KAL.DK3 nicht gefunden!"), std::string::npos) << err.str();
}

TEST_F(CalendarCommands, DateArgumentsAreReadAsTypedDates) {
    tool::ToolContext context{dir.path(), "", files, clock, out, err};
    auto cal = tool::loadToolCalendar(context);
    ASSERT_TRUE(cal);
    EXPECT_EQ(tool::parseToolDate(context, *cal, "3.März 1992"), calendar::dayNumberOf(3, 3, 1992));
    EXPECT_EQ(cal->currentDate(), calendar::dayNumberOf(3, 3, 1992));
    EXPECT_FALSE(tool::parseToolDate(context, *cal, "31.2.1992"));  // the caller says why
    EXPECT_EQ(cal->currentDate(), calendar::dayNumberOf(3, 3, 1992));
}

TEST(ToolNumbers, WholeNumbersInRange) {
    EXPECT_EQ(tool::parseToolNumber("2026", 1582, 2399), 2026);
    EXPECT_EQ(tool::parseToolNumber("+7", 0, 9), 7);
    EXPECT_EQ(tool::parseToolNumber("-3", -5, 5), -3);
    EXPECT_FALSE(tool::parseToolNumber("", 0, 9));
    EXPECT_FALSE(tool::parseToolNumber("10", 0, 9));
    EXPECT_FALSE(tool::parseToolNumber("1 ", 0, 9));
    EXPECT_FALSE(tool::parseToolNumber("99999999999", 0, 9));
}

}  // namespace
