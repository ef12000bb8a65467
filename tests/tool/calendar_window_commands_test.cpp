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
#include "tool/kdwtool_main.h"

namespace {

struct ToolRun {
    int code = 0;
    std::string out;
    std::string err;
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> list;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            list.push_back(line);
        }
        return list;
    }
};

class CalendarWindowCommands : public ::testing::Test {
protected:
    CalendarWindowCommands() {
        support::FakeServices clock;
        auto cal = support::germanCalendarWithNewYear(clock);
        EXPECT_EQ(calendar::writeCalendarFile(*cal, dir.file("D_KAL.DK3"), files), 0);
    }

    ToolRun run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        ToolRun r;
        r.code = tool::runKdwtool(args, dir.path(), files, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    support::TempDir dir;
    platform::PosixFileSystem files;
};

TEST_F(CalendarWindowCommands, InfoPrintsTheSixLinesOfTheInformationWindow) {
    const ToolRun r = run({"info", "1.1.2000"});
    ASSERT_EQ(r.code, 0) << r.err;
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
    const std::vector<std::string> expected = {
        " 1. 1. 2000 - 10. 1. 2000", "", "=       9 Tag(e)", "=       6 Werktag(e)",
        "=       1 Woche(n)",
    };
    const ToolRun forward =
        run({"--calendar", dir.file("D_KAL.DK3"), "distance", "1.1.2000", "10.1"});
    ASSERT_EQ(forward.code, 0) << forward.err;
    EXPECT_EQ(forward.lines(), expected);
    const ToolRun backward = run({"distance", "10.1.2000", "1.1"});
    ASSERT_EQ(backward.code, 0) << backward.err;
    const std::vector<std::string> lines = backward.lines();
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[0], "10. 1. 2000 -  1. 1. 2000");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()));
}

TEST_F(CalendarWindowCommands, MonthPrintsTheSheetInUtf8) {
    const ToolRun r = run({"month", "3", "2026"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> expected = {
        " März 2026 ",          "Mo Di Mi Do Fr Sa So",
        "                   1", " 2  3  4  5  6  7  8",
        " 9 10 11 12 13 14 15", "16 17 18 19 20 21 22",
        "23 24 25 26 27 28 29", "30 31",
    };
    EXPECT_EQ(r.lines(), expected);
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* inErr;
};

TEST_F(CalendarWindowCommands, UsageErrorsAndInvalidInput) {
    const FailureCase cases[] = {
        {"info without a date", {"info"}, 2, "Aufruf: kdwtool info"},
        {"info with two dates", {"info", "1.1.2000", "2.1.2000"}, 2, "Aufruf: kdwtool info"},
        {"info with an invalid date", {"info", "31.2.2000"}, 1, "Datum ungültig!"},
        {"distance with one date", {"distance", "1.1.2000"}, 2, "Aufruf: kdwtool distance"},
        {"distance with an invalid date", {"distance", "1.1.2000", "x"}, 1, "Datum ungültig!"},
        {"month 13", {"month", "13", "2000"}, 2, "Monat 13"},
        {"month before 1582", {"month", "1", "1581"}, 2, "Jahr 1581"},
        {"month without year", {"month", "1"}, 2, "Aufruf: kdwtool month"},
        {"no calendar file",
         {"--calendar", "/nonexistent/X.DK3", "info", "1.1.2000"},
         1,
         "nicht gefunden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(CalendarWindowCommands, EachCommandHasItsHelp) {
    for (const char* command : {"info", "distance", "month"}) {
        SCOPED_TRACE(command);
        const ToolRun r = run({command, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find(std::string("Aufruf: kdwtool ") + command), std::string::npos);
        EXPECT_TRUE(r.err.empty());
    }
}

}  // namespace
