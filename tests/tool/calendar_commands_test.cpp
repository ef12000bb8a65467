/*
 * Checks the commands easter, holidays and freedays, the --calendar option and the readers for
 * typed dates and numbers. The fixture writes a small calendar file into the program directory;
 * run() executes the tool there, and the tests compare its exit code and the text left in out and
 * err by the latest run. Exit code 2 stands for a wrong argument, 1 for a calendar that cannot be
 * loaded. The last two tests call the readers directly, without a command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_fixture.h"
#include "platform/charset.h"
#include "tool/calendar_access.h"
#include "tool/tool_fixture.h"

namespace {

// A program directory with a small D_KAL.DK3: Saturday and Sunday free, an
// active holiday with an umlaut and an inactive one.
class CalendarCommands : public fixture::ToolDirectory {
protected:
    CalendarCommands() {
        // The numbers count days of a year without 29 February: 31 + 28 + 31 + 30 + 1 = 121 is 1
        // May, 60 is 1 March and 358 is 24 December.
        writeGermanCalendar({fixture::rule("Maifeiertag", 'D', 121, true),
                             fixture::rule("Mariä Frühling", 'D', 60, true),
                             fixture::rule("Heiligabend", 'D', 358, false)});
    }
};

TEST_F(CalendarCommands, Easter) {
    EXPECT_EQ(run({"easter", "2026"}), 0);
    EXPECT_EQ(out, " 5. 4. 2026\n");
    EXPECT_EQ(run({"easter", "1700"}), 0);
    EXPECT_EQ(out, "11. 4. 1700\n");
}

TEST_F(CalendarCommands, HolidaysOfAMonthInUtf8) {
    EXPECT_EQ(run({"holidays", "3", "2026"}), 0);
    EXPECT_EQ(out, " 1. 3.: Mariä Frühling\n");
    // holidays lists the inactive rule as well; freedays leaves the same rule out.
    EXPECT_EQ(run({"holidays", "dez", "2025"}), 0);
    EXPECT_EQ(out, "24.12.: Heiligabend\n");
    // Counted plainly, day 60 of 2028 is 29 February. The command still has to print 1 March, so
    // rule numbers take no account of the leap day.
    EXPECT_EQ(run({"holidays", "mär", "2028"}), 0);  // day 61 of a leap year
    EXPECT_EQ(out, " 1. 3.: Mariä Frühling\n");
    EXPECT_EQ(run({"holidays", "6", "2026"}), 0);
    EXPECT_EQ(out, "");
}

TEST_F(CalendarCommands, FreeDaysOfAYear) {
    EXPECT_EQ(run({"freedays", "2026"}), 0);
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // 2026: 104 weekend days; 1 May is a Friday, 1 March a Sunday.
    EXPECT_EQ(lines.size(), 105u);
    // A free day without a name keeps the blank after its year, so the expected text needs it too.
    EXPECT_EQ(lines.front(), " 3. 1. 2026 ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 1. 5. 2026 Maifeiertag"), lines.end());
    // This Sunday is already among the 104 weekend days: it gains a name but no second line, and
    // only the Friday in May brings the total to 105.
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 1. 3. 2026 Mariä Frühling"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "24.12. 2026 Heiligabend"), lines.end());
    EXPECT_EQ(lines.back(), "27.12. 2026 ");
}

TEST_F(CalendarCommands, CalendarOption) {
    calendar::Calendar other(services);
    other.weekdayNames() = {"a", "b", "c", "d", "e", "f", "g"};
    other.monthNames().assign(12, "m");
    // With both weekend days off, the one rule is the only source of free days. A single output
    // line thus shows that the named file replaced the directory's own calendar.
    other.header().weekendDay1Active = false;
    other.header().weekendDay2Active = false;
    other.editHolidays() = {fixture::rule("Nur hier", 'D', 5, true)};
    writeCalendar(other, "anders.dk3");
    EXPECT_EQ(run({"--calendar", dir.file("anders.dk3"), "freedays", "2026"}), 0);
    EXPECT_EQ(out, " 5. 1. 2026 Nur hier\n");
}

TEST_F(CalendarCommands, ArgumentErrorsAndHelp) {
    // 1581 and 2400 each lie one year outside the accepted range of 1582 to 2399.
    const fixture::FailingRun cases[] = {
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
    expectFailures(cases);
    for (const char* command : {"easter", "freedays", "holidays"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run({command, "--help"}), 0);
        EXPECT_NE(out.find(std::string("Aufruf: kdwtool ") + command), std::string::npos);
        EXPECT_EQ(err, "");
    }
}

TEST_F(CalendarCommands, MissingOrBadCalendarFails) {
    // easter takes nothing but a year, yet the calendar is loaded first and its absence ends the
    // command.
    EXPECT_EQ(run({"--calendar", dir.file("FEHLT.DK3"), "easter", "2000"}), 1);
    EXPECT_NE(err.find("Datei " + dir.file("FEHLT.DK3") + " nicht gefunden!"), std::string::npos)
        << err;

    dir.write("KAPUTT.DK3", "kein Kalender");
    EXPECT_EQ(run({"--calendar", dir.file("KAPUTT.DK3"), "easter", "2000"}), 1);
    EXPECT_NE(err.find(platform::ansiToUtf8(platform::ansi("Ungültige Kalender-Definitionsdatei"))),
              std::string::npos)
        << err;
    EXPECT_EQ(out, "");

    support::TempDir empty;
    const fixture::ToolRun r = fixture::runTool(empty.path(), {"easter", "2000"}, files);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Datei D_KAL.DK3 nicht gefunden!"), std::string::npos) << r.err;
}

TEST_F(CalendarCommands, DateArgumentsAreReadAsTypedDates) {
    std::ostringstream sink;
    tool::ToolContext context{dir.path(), "", files, services, sink, sink};
    auto cal = tool::loadToolCalendar(context);
    ASSERT_TRUE(cal);
    EXPECT_EQ(tool::parseToolDate(context, *cal, "3.März 1992"), calendar::dayNumberOf(3, 3, 1992));
    // A successful read also moves the calendar's current date; the failed one below has to leave
    // it where it is.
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
    // Too large for a 32-bit int, so it has to be refused and not wrap round into the range.
    EXPECT_FALSE(tool::parseToolNumber("99999999999", 0, 9));
}

}  // namespace
