/*
 * Runs the tool on a German calendar and compares whole outputs of info, distance and month, then
 * the wording of argument errors across many commands. The constructor writes D_KAL.DK3 into a
 * temporary directory, and run() starts the tool with that directory as its program directory, so
 * a test without --calendar uses this file. Each run returns its own exit code, output and error
 * text, which lets a test hold several results side by side. Where a later check depends on a
 * successful run, the exit code is asserted first and the error text is shown on failure.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/german_names.h"
#include "support/temp_dir.h"
#include "tool/tool_fixture.h"

namespace {

using fixture::ToolRun;

class CalendarWindowCommands : public ::testing::Test {
protected:
    CalendarWindowCommands() {
        // Declared before the calendar that is built with it, so it is destroyed after it.
        support::FakeServices clock;
        auto cal = support::germanCalendarWithNewYear(clock);
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which GoogleTest
        // does not support in a constructor. A failed write is therefore reported, but the test
        // body still runs.
        EXPECT_EQ(calendar::writeCalendarFile(*cal, dir.file("D_KAL.DK3"), files), 0);
    }

    ToolRun run(const std::vector<std::string>& args) {
        return fixture::runTool(dir.path(), args, files);
    }

    support::TempDir dir;
    platform::PosixFileSystem files;
};

TEST_F(CalendarWindowCommands, InfoPrintsTheSixLinesOfTheInformationWindow) {
    const ToolRun r = run({"info", "1.1.2000"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // The date sits on several edges at once: a Saturday that is also a holiday, so both Wt.
    // counts are still 0 on day 1 of the year, and a day whose week is still number 52 of the year
    // before.
    const std::vector<std::string> expected = {
        "Samstag,  1. 1. 2000 (Neujahr)",
        " VM: 21. 1. 2000, 05:02",
        " NM:  6. 1. 2000, 17:31",
        "   1. Tag d.J.,   0. Wt.d.M.,    0. Wt.d.J.",
        " 52. Woche  Schaltjahr  I:  7  GZ: 6",
        " Jul. Tag: 2451545   Jul. Jahr: 6712",
    };
    EXPECT_EQ(r.lines(), expected);
}

TEST_F(CalendarWindowCommands, DistanceInEitherOrder) {
    // From 1 to 10 January are 9 days, which hold 9 / 7 = 1 whole week. The 6 working days are
    // Monday 3 to Friday 7 and Monday 10 January.
    const std::vector<std::string> expected = {
        " 1. 1. 2000 - 10. 1. 2000", "", "=       9 Tag(e)", "=       6 Werktag(e)",
        "=       1 Woche(n)",
    };
    // The second date has no year and must take 2000 from the first one. This run names the
    // calendar file explicitly, the backward run relies on the default; both have to agree.
    const ToolRun forward =
        run({"--calendar", dir.file("D_KAL.DK3"), "distance", "1.1.2000", "10.1"});
    ASSERT_EQ(forward.exit, 0) << forward.err;
    EXPECT_EQ(forward.lines(), expected);
    const ToolRun backward = run({"distance", "10.1.2000", "1.1"});
    ASSERT_EQ(backward.exit, 0) << backward.err;
    const std::vector<std::string> lines = backward.lines();
    // Asserted before the lines are indexed and split below. Only the heading follows the order of
    // the arguments; the amounts stay positive and equal.
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[0], "10. 1. 2000 -  1. 1. 2000");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()));
}

TEST_F(CalendarWindowCommands, MonthPrintsTheSheetInUtf8) {
    const ToolRun r = run({"month", "3", "2026"});
    ASSERT_EQ(r.exit, 0) << r.err;
    // 1 March 2026 is a Sunday, so six empty columns of three characters and a right-aligned 1
    // make a first row of 20 characters. The last row ends after 31 without padding.
    const std::vector<std::string> expected = {
        " März 2026 ",          "Mo Di Mi Do Fr Sa So",
        "                   1", " 2  3  4  5  6  7  8",
        " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
        "23 24 25 26 27 28 29", "30 31",
    };
    EXPECT_EQ(r.lines(), expected);
}

// Every command words the same error the same: "kdwtool BEFEHL: ..." naming the
// bad argument, then its help; a bad date is a usage error like the others.
TEST_F(CalendarWindowCommands, ArgumentErrorsAreWordedAlikeInEveryCommand) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* firstLine;
    };
    // Code 2 marks a usage error, code 1 a calendar file that cannot be found. That last case
    // carries neither the command prefix nor the help.
    const Case cases[] = {
        {{"info"}, 2, "kdwtool info: DATUM fehlt"},
        {{"info", "1.1.2000", "2.1.2000"}, 2, "kdwtool info: unerwartetes Argument 2.1.2000"},
        {{"info", "31.2.2000"}, 2, "kdwtool info: ungültiges Datum 31.2.2000"},
        {{"distance", "1.1.2000"}, 2, "kdwtool distance: DATUM fehlt"},
        {{"distance", "1.1.2000", "x"}, 2, "kdwtool distance: ungültiges Datum x"},
        {{"month", "13", "2000"},
         2,
         "kdwtool month: ungültiger Monat 13 (1 bis 12 oder ein Monatsname, auch gekürzt)"},
        {{"month", "Frimaire", "2000"},
         2,
         "kdwtool month: ungültiger Monat Frimaire (1 bis 12 oder ein Monatsname, auch gekürzt)"},
        {{"month", "1", "1581"}, 2, "kdwtool month: ungültiges Jahr 1581 (1582 bis 2399)"},
        {{"month", "1"}, 2, "kdwtool month: JAHR fehlt"},
        {{"holidays", "13", "2000"},
         2,
         "kdwtool holidays: ungültiger Monat 13 (1 bis 12 oder ein Monatsname, auch gekürzt)"},
        {{"holidays", "1", "1581"}, 2, "kdwtool holidays: ungültiges Jahr 1581 (1582 bis 2399)"},
        {{"holidays", "1"}, 2, "kdwtool holidays: JAHR fehlt"},
        {{"freedays", "2400"}, 2, "kdwtool freedays: ungültiges Jahr 2400 (1582 bis 2399)"},
        {{"freedays", "2000", "2001"}, 2, "kdwtool freedays: unerwartetes Argument 2001"},
        {{"easter"}, 2, "kdwtool easter: JAHR fehlt"},
        {{"easter", "x"}, 2, "kdwtool easter: ungültiges Jahr x (1582 bis 2399)"},
        {{"rule", "--kind", "1", "--p1", "1", "--from", "31.2.2025"},
         2,
         "kdwtool rule: ungültiges Datum 31.2.2025"},
        {{"list", "--from", "31.2.2025"}, 2, "kdwtool list: ungültiges Datum 31.2.2025"},
        {{"list", "--period", "day", "--date", "x"}, 2, "kdwtool list: ungültiges Datum x"},
        {{"list", "--area", "x"}, 2, "kdwtool list: ungültige Nummer x"},
        {{"plan", "31.2.2025"}, 2, "kdwtool plan: ungültiges Datum 31.2.2025"},
        {{"plan", "1.1.2025", "--area", "x"}, 2, "kdwtool plan: ungültige Nummer x"},
        {{"search"}, 2, "kdwtool search: TEXT fehlt"},
        {{"check", "x"}, 2, "kdwtool check: unerwartetes Argument x"},
        {{"--calendar", "/nonexistent/X.DK3", "info", "1.1.2000"},
         1,
         "Datei /nonexistent/X.DK3 nicht gefunden!"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        SCOPED_TRACE(c.firstLine);
        EXPECT_EQ(r.exit, c.code);
        // Only the first line is compared, since the help follows it. Without a line break find
        // returns npos and substr yields the whole text.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.firstLine) << r.err;
        if (c.code == 2) {
            EXPECT_NE(r.err.find("Aufruf: kdwtool "), std::string::npos) << r.err;
        }
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// month and holidays take the same month forms; --calendar finds a file as the
// planner does, in any case and without its extension.
TEST_F(CalendarWindowCommands, MonthFormsAndCalendarNamesAsInThePlanner) {
    const ToolRun byNumber = run({"month", "3", "2025"});
    ASSERT_EQ(byNumber.exit, 0) << byNumber.err;
    for (const char* form : {"mär", "März", "MÄR", "marz"}) {
        SCOPED_TRACE(form);
        const ToolRun r = run({"month", form, "2025"});
        // Comparing as std::string compares the characters; two const char pointers would compare
        // addresses.
        if (std::string(form) == "marz") {
            EXPECT_EQ(r.exit, 2);  // no month name contains it
            continue;
        }
        EXPECT_EQ(r.exit, 0) << r.err;
        // Equal output to the numeric form shows that abbreviation, upper case and the umlaut all
        // lead to the same month.
        EXPECT_EQ(r.out, byNumber.out);
        EXPECT_EQ(run({"holidays", form, "2025"}).exit, 0);
    }
    // The file on disk is D_KAL.DK3, so none of these spellings matches it exactly on a
    // case-sensitive file system.
    for (const std::string& name : {dir.file("d_kal"), dir.file("D_Kal.dk3"), dir.file("D_KAL")}) {
        SCOPED_TRACE(name);
        const ToolRun r = run({"--calendar", name, "month", "3", "2025"});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(r.out, byNumber.out);
    }
}

TEST_F(CalendarWindowCommands, EachCommandHasItsHelp) {
    for (const char* command : {"info", "distance", "month"}) {
        SCOPED_TRACE(command);
        // info, distance and month need arguments, but --help has to succeed without them and
        // write to the normal output.
        const ToolRun r = run({command, "--help"});
        EXPECT_EQ(r.exit, 0);
        EXPECT_NE(r.out.find(std::string("Aufruf: kdwtool ") + command), std::string::npos);
        EXPECT_TRUE(r.err.empty());
    }
}

}  // namespace
