// shell/calendar_fixture.h
//
// A small calendar definition file for a temporary program directory.

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/german_names.h"

namespace fixture {

// Makes a calendar of kind 'G' from the given clock, gives it German names and writes it to the
// path. A failed ASSERT returns from this function alone, so the calling test runs on unless it
// checks for fatal failures.
inline void writeCalendarFile(const std::string& path, platform::FileSystem& files,
                              const platform::Clock& clock) {
    auto calendar = calendar::makeCalendar('G', clock);
    ASSERT_NE(calendar, nullptr);
    support::fillGermanNames(*calendar);
    ASSERT_EQ(calendar::writeCalendarFile(*calendar, path, files), 0);
}

}  // namespace fixture
