#include "calendar/moon.h"

#include <gtest/gtest.h>

namespace calendar {
namespace {

TEST(CalendarFigures, GoldenNumberAndJulianPeriod) {
    EXPECT_EQ(goldenNumber(1991), 16);
    EXPECT_EQ(goldenNumber(1994), 19);  // remainder 0
    EXPECT_EQ(goldenNumber(2000), 6);
    EXPECT_EQ(julianYear(2451545), 6712);
    EXPECT_EQ(cycle15(6712), 7);
    EXPECT_EQ(julianYear(kFirstDayNumber), 6294);
    EXPECT_EQ(cycle15(4710), 0);
}

MoonPhase phase(int day, int month, int year, int hour, int minute) {
    return {static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
            static_cast<std::int16_t>(year), static_cast<std::uint8_t>(hour),
            static_cast<std::uint8_t>(minute)};
}

TEST(MoonPhases, January2000) {
    const MoonPhaseSet set = moonPhasesOf(1, 2000);
    // The set starts with the last new moon before the month.
    EXPECT_EQ(set[0].month, 12);
    EXPECT_EQ(set[0].day, 7);
    EXPECT_EQ(set[1], phase(6, 1, 2000, 17, 31));
    EXPECT_EQ(set[4], phase(21, 1, 2000, 5, 2));
    EXPECT_EQ(moonPhaseText(1, kNewMoons, set), " 6. 1. 2000, 17:31");
    EXPECT_EQ(moonPhaseText(1, kFullMoons, set), "21. 1. 2000, 05:02");
}

TEST(MoonPhases, TwoFullMoonsInOneMonth) {
    const MoonPhaseSet set = moonPhasesOf(3, 2018);
    EXPECT_EQ(moonPhaseText(3, kFullMoons, set), " 2. 3. 2018, 00:57, 31. 3. 2018, 12:28");
}

TEST(MoonPhases, AMonthThatBeginsOnAGroupDayListsEachMoonOnce) {
    // 1 July 2038 is the first day of a new group of lunations; the set runs on
    // into the new group without giving its first new moon twice.
    const MoonPhaseSet set = moonPhasesOf(7, 2038);
    EXPECT_EQ(set[0], phase(2, 7, 2038, 13, 12));
    EXPECT_EQ(set[1], phase(1, 8, 2038, 0, 14));
    EXPECT_EQ(set[2], moonPhasesOf(8, 2038)[1]);
    EXPECT_EQ(moonPhaseText(7, kNewMoons, set), " 2. 7. 2038, 13:12");
    EXPECT_EQ(moonPhaseText(7, kFullMoons, set), "16. 7. 2038, 11:31");
}

TEST(MoonPhases, EndsOfTheRangeGiveZeroedEntries) {
    const MoonPhaseSet last = moonPhasesOf(12, 2399);
    EXPECT_EQ(moonPhaseText(12, kFullMoons, last), "13.12. 2399, 22:33");
    EXPECT_EQ(moonPhaseText(12, kNewMoons, last), "28.12. 2399, 00:14");
    int zeroed = 0;
    for (const MoonPhase& p : last) {
        if (p == MoonPhase{}) {
            ++zeroed;
        } else {
            EXPECT_EQ(p.year, 2399);
        }
    }
    EXPECT_GT(zeroed, 0);

    const MoonPhaseSet first = moonPhasesOf(1, 1582);
    for (const MoonPhase& p : first) {
        EXPECT_TRUE(p == MoonPhase{} || p.year == 1582) << p.day << "." << p.month << "." << p.year;
    }
    EXPECT_EQ(first[0], MoonPhase{});  // the new moon of December 1581
}

// Whether `to` follows `from` by least to most days; a phase left empty (one
// outside the range) is passed over.
::testing::AssertionResult daysApart(const MoonPhase& from, const MoonPhase& to, int least,
                                     int most) {
    if (from == MoonPhase{} || to == MoonPhase{}) {
        return ::testing::AssertionSuccess();
    }
    const int gap =
        dayNumberOf(to.day, to.month, to.year) - dayNumberOf(from.day, from.month, from.year);
    if (gap < least || gap > most) {
        return ::testing::AssertionFailure()
               << "gap " << gap << " days, not " << least << " to " << most;
    }
    return ::testing::AssertionSuccess();
}

TEST(MoonPhases, EveryMonthListsPlausiblePhases) {
    // Over the whole range: the three new moons of a set are 29 or 30 days
    // apart, each full moon follows its new moon by 13 to 16 days, every time
    // is a real time of day, and each month shows at least one phase.
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MoonPhaseSet set = moonPhasesOf(month, year);
            for (const MoonPhase& p : set) {
                ASSERT_LT(p.hour, 24);
                ASSERT_LT(p.minute, 60);
            }
            for (std::size_t k = 0; k < 3; ++k) {
                ASSERT_TRUE(daysApart(set[k], set[k + 3], 13, 16)) << month << "/" << year;
            }
            for (std::size_t k = 0; k + 1 < 3; ++k) {
                ASSERT_TRUE(daysApart(set[k], set[k + 1], 29, 30)) << month << "/" << year;
            }
            const bool anyInMonth = !moonPhaseText(month, kNewMoons, set).empty() ||
                                    !moonPhaseText(month, kFullMoons, set).empty();
            ASSERT_TRUE(anyInMonth) << month << "/" << year;
        }
    }
}

}  // namespace
}  // namespace calendar
