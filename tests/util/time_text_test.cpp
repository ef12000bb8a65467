/*
 * Pins down the conversion between minutes since midnight and clock text in both directions.
 * Tables of cases drive formatTime and readTime, a fake user interface shows when parseTime
 * reports an error, and a final loop feeds formatted times back into readTime. Bad text gives
 * nullopt, whereas empty text gives kNoTime and counts as valid input.
 */
#include "util/time_text.h"

#include <gtest/gtest.h>

#include "support/fake_services.h"

namespace {

using util::kNoTime;

TEST(FormatTime, TwoDigitsEach) {
    struct Case {
        const char* name;
        int minutes;
        const char* text;
    };
    const Case cases[] = {
        {"no time", -1, ""},
        {"midnight", 0, "00:00"},
        {"single-digit hour and minute", 485, "08:05"},
        {"afternoon", 810, "13:30"},
        {"last slot of the day", 1435, "23:55"},
        {"end of the day", 1440, "24:00"},
    };
    // The trace adds the row's name to a failure, and EXPECT_EQ lets the remaining rows run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::formatTime(c.minutes), c.text);
    }
}

TEST(ParseTime, ReadsTimesOnTheFiveMinuteGrid) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<int> minutes;
    };
    // Minutes are read as a number, so "8:5" is 8 * 60 + 5 = 485, not 8:50. Only truly empty text
    // means no time; blanks alone are rejected.
    const Case cases[] = {
        {"empty is no time", "", kNoTime},
        {"colon", "8:00", 480},
        {"full stop", "8.00", 480},
        {"blank as separator", "08 00", 480},
        {"letter as separator", "8h00", 480},
        {"one-digit minute", "8:5", 485},
        {"blanks around the parts", "  8 : 05 ", 485},
        {"leading text is skipped", "um 9:15", 555},
        {"first minute of the day", "0:00", 0},
        {"last slot of the day", "23:55", 1435},
        {"no separator", "800", std::nullopt},
        {"hour only", "8", std::nullopt},
        {"separator without minutes", "8:", std::nullopt},
        {"hour 24", "24:00", std::nullopt},
        {"minute 60", "8:60", std::nullopt},
        {"off the grid", "8:07", std::nullopt},
        {"negative hour", "-1:00", std::nullopt},
        {"dash inside the hour part", "8-00", std::nullopt},
        {"letters after the minutes", "8:00x", std::nullopt},
        {"only blanks", "   ", std::nullopt},
        {"no digits at all", "Mittag", std::nullopt},
        {"huge hour does not overflow", "99999999999999999999:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::readTime(c.text), c.minutes);
    }
}

TEST(ParseTime, TellsTheUserAboutABadTimeOnly) {
    support::FakeServices ui;
    EXPECT_EQ(util::parseTime(ui, "13:30"), 810);
    EXPECT_EQ(util::parseTime(ui, ""), kNoTime);
    // Registered just before the one call that must report: 13:31 is minute 811, which is not a
    // multiple of 5.
    ui.expectMessage({"Ungültige Zeitangabe (5-min.-Raster)!", "Achtung!", platform::Icon::Error,
                      platform::Buttons::Ok});
    EXPECT_EQ(util::parseTime(ui, "13:31"), std::nullopt);
}

// Stops at 1435 because 1440 formats as "24:00", which readTime rejects.
TEST(ParseTime, EveryGridTimeSurvivesFormatting) {
    for (int minutes = 0; minutes < 24 * 60; minutes += 5) {
        ASSERT_EQ(util::readTime(util::formatTime(minutes)), minutes) << minutes;
    }
}

}  // namespace
