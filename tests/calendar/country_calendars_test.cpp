// The country calendars as the build generates them into the staged program
// directory: KORDAVIN_STAGE_DIR when set, else "kordavin" beside the directory
// of the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"

namespace calendar {
namespace {

std::string stageDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* stage = std::getenv("KORDAVIN_STAGE_DIR"); stage != nullptr && *stage != 0) {
        return stage;
    }
    std::error_code error;
    // For a test program /build/tests/prog, the two parent_path calls give /build and the result
    // is /build/kordavin. If the link cannot be read the result is empty, and load then looks for
    // the file directly under the root.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path().parent_path() / "kordavin").string();
}

class CountryCalendars : public ::testing::Test {
protected:
    std::unique_ptr<Calendar> load(const std::string& name) {
        auto cal = loadCalendarFile(stageDirectory() + "/" + name, files, ui);
        // EXPECT_TRUE records the failure but does not stop the test, so a null pointer can be
        // returned. Callers have to assert on the result before they use it.
        EXPECT_TRUE(cal) << name;
        return cal;
    }
    static std::string nameOf(const Calendar& cal, int day, int month, int year) {
        // The calendar holds its names in the ANSI character set. Converting back to UTF-8 lets
        // the tests compare with plain literals.
        return platform::ansiToUtf8(cal.holidayNameOf(dayNumberOf(day, month, year)));
    }
    // True for weekends as well as holidays, so it proves a holiday only on a weekday. For a date
    // on a Saturday or Sunday the tests check the name or the list instead.
    static bool isFree(const Calendar& cal, int day, int month, int year) {
        return cal.isFreeDayNumber(dayNumberOf(day, month, year));
    }
    // Finds inactive holidays too, which isFree does not show. Together the two tell a day that is
    // merely listed from one that is missing.
    static bool isListed(const Calendar& cal, int day, int month, int year, const char* name) {
        std::vector<std::string> list;
        cal.monthHolidayList(month, year, list);
        char prefix[16];
        // Rebuilds the start of a list line with blanks for leading zeros, such as " 4. 6.: ". Day
        // and month take two columns each, so the eight characters and the terminator fit the
        // buffer.
        std::snprintf(prefix, sizeof prefix, "%2d.%2d.: ", day, month);
        const std::string line = prefix + platform::ansi(name);
        return std::find(list.begin(), list.end(), line) != list.end();
    }
    platform::PosixFileSystem files;
    support::FakeServices ui;
};

TEST_F(CountryCalendars, CommonShape) {
    for (const char* name : {"D_BRDKAL.DK3", "D_AKAL.DK3", "D_CHKAL.DK3", "D_KAL.DK3"}) {
        SCOPED_TRACE(name);
        const auto cal = load(name);
        ASSERT_TRUE(cal);
        EXPECT_EQ(cal->typeLetter(), 'G');
        EXPECT_EQ(cal->weekdayNames().front(), "Montag");
        EXPECT_EQ(cal->weekdayNames().back(), "Sonntag");
        EXPECT_EQ(cal->monthName(1), "Januar");
        EXPECT_EQ(cal->monthName(3), platform::ansi("März"));
        EXPECT_EQ(cal->monthName(12), "Dezember");
        EXPECT_TRUE(cal->isActiveWeekendDay(5));
        EXPECT_TRUE(cal->isActiveWeekendDay(6));
        EXPECT_FALSE(cal->isActiveWeekendDay(4));
        // Listed here but not free in the next check: the rule exists but is inactive.
        EXPECT_TRUE(isListed(*cal, 31, 12, 2025, "Silvester"));
        EXPECT_FALSE(isFree(*cal, 31, 12, 2025));  // a Wednesday
        EXPECT_TRUE(isFree(*cal, 25, 12, 2025));
    }
    std::string german;
    std::string active;
    const std::string stage = stageDirectory();
    // Both reads must succeed before the comparison, since two empty strings would be equal too.
    // The file D_KAL.DK3 has to match the German calendar byte for byte.
    ASSERT_EQ(platform::readWholeFile(files, stage + "/D_BRDKAL.DK3", german), platform::kOk);
    ASSERT_EQ(platform::readWholeFile(files, stage + "/D_KAL.DK3", active), platform::kOk);
    EXPECT_EQ(active, german);
}

TEST_F(CountryCalendars, Germany) {
    const auto de = load("D_BRDKAL.DK3");
    ASSERT_TRUE(de);
    EXPECT_EQ(nameOf(*de, 3, 10, 2026), "Tag der Deutschen Einheit");  // a Saturday
    EXPECT_TRUE(isFree(*de, 3, 10, 2025));                             // a Friday
    // The same date before the holiday existed. It was a Tuesday, so no weekend can hide a wrong
    // start year.
    EXPECT_FALSE(isFree(*de, 3, 10, 1989));
    // 17 June was a Wednesday in 1987 and a Monday in 1991, so the pair shows that the rule ends
    // in between.
    EXPECT_TRUE(isFree(*de, 17, 6, 1987));
    EXPECT_FALSE(isFree(*de, 17, 6, 1991));
    EXPECT_EQ(nameOf(*de, 16, 11, 1994), "Buß- und Bettag");
    // From 1995 the day is no longer free but stays in the list, as the next check shows.
    EXPECT_FALSE(isFree(*de, 22, 11, 1995));
    EXPECT_TRUE(isListed(*de, 22, 11, 1995, "Buß- und Bettag"));
    // A holiday in a single year: 31 October is a weekday in both years, yet only 2017 has it
    // free.
    EXPECT_TRUE(isFree(*de, 31, 10, 2017));
    EXPECT_FALSE(isFree(*de, 31, 10, 2018));
    // Easter 2026 is on 5 April, so this is Easter minus 2 days. The next two dates are Easter
    // plus 39 and plus 50.
    EXPECT_EQ(nameOf(*de, 3, 4, 2026), "Karfreitag");
    EXPECT_EQ(nameOf(*de, 14, 5, 2026), "Christi Himmelfahrt");
    EXPECT_EQ(nameOf(*de, 25, 5, 2026), "Pfingstmontag");
    EXPECT_TRUE(isFree(*de, 1, 5, 2026));
    EXPECT_FALSE(isFree(*de, 24, 12, 2025));
    EXPECT_TRUE(isListed(*de, 24, 12, 2025, "Heiligabend"));
    EXPECT_FALSE(isFree(*de, 16, 2, 2026));
    EXPECT_TRUE(isListed(*de, 16, 2, 2026, "Rosenmontag"));
    EXPECT_FALSE(isFree(*de, 4, 6, 2026));  // Fronleichnam is regional
    // First Advent 2026 is 29 November, so this is 7 days before it and Volkstrauertag 14. Both
    // are Sundays and free anyway, so only the list can show them.
    EXPECT_TRUE(isListed(*de, 22, 11, 2026, "Totensonntag"));
    EXPECT_TRUE(isListed(*de, 15, 11, 2026, "Volkstrauertag"));
    EXPECT_TRUE(isListed(*de, 10, 5, 2026, "Muttertag"));
    EXPECT_TRUE(isListed(*de, 29, 2, 2028, "Schalttag"));
}

TEST_F(CountryCalendars, Austria) {
    const auto at = load("D_AKAL.DK3");
    ASSERT_TRUE(at);
    EXPECT_EQ(nameOf(*at, 26, 10, 2026), "Nationalfeiertag");  // a Monday
    EXPECT_TRUE(isFree(*at, 6, 1, 2026));
    EXPECT_EQ(nameOf(*at, 8, 12, 2026), "Mariä Empfängnis");
    EXPECT_EQ(nameOf(*at, 4, 6, 2026), "Fronleichnam");
    EXPECT_EQ(nameOf(*at, 26, 12, 2025), "Stefanitag");
    // The German and Swiss calendars have this Friday free, the Austrian one does not.
    EXPECT_FALSE(isFree(*at, 3, 4, 2026));  // Karfreitag
    EXPECT_FALSE(isFree(*at, 24, 12, 2025));
    EXPECT_TRUE(isListed(*at, 24, 12, 2025, "Heiliger Abend"));
    EXPECT_FALSE(isFree(*at, 15, 11, 2024));  // Leopold, a provincial day
}

TEST_F(CountryCalendars, Switzerland) {
    const auto ch = load("D_CHKAL.DK3");
    ASSERT_TRUE(ch);
    EXPECT_EQ(nameOf(*ch, 1, 8, 2026), "Bundesfeiertag");  // a Saturday
    EXPECT_TRUE(isFree(*ch, 1, 8, 2025));                  // a Friday
    EXPECT_EQ(nameOf(*ch, 14, 5, 2026), "Auffahrt");
    // Free in nearly every canton, so free in the country's calendar.
    EXPECT_TRUE(isFree(*ch, 3, 4, 2026));    // Karfreitag
    EXPECT_TRUE(isFree(*ch, 6, 4, 2026));    // Ostermontag
    EXPECT_TRUE(isFree(*ch, 25, 5, 2026));   // Pfingstmontag
    EXPECT_TRUE(isFree(*ch, 26, 12, 2025));  // Stephanstag, a Friday
    EXPECT_EQ(nameOf(*ch, 25, 5, 2026), "Pfingstmontag");
    // 19 March 2026 is a Thursday, so the weekend cannot make it free.
    EXPECT_FALSE(isFree(*ch, 19, 3, 2026));  // Josefstag is cantonal
    EXPECT_FALSE(isFree(*ch, 4, 6, 2026));   // Fronleichnam too
    EXPECT_FALSE(isFree(*ch, 24, 12, 2025));
    EXPECT_TRUE(isListed(*ch, 24, 12, 2025, "Heiligabend"));
    EXPECT_TRUE(isListed(*ch, 20, 9, 2026, "Eidgenössischer Dank-, Buss- und Bettag"));
}

}  // namespace
}  // namespace calendar
