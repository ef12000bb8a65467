// support/german_names.h
//
// The weekday and month names of the shipped calendars, for tests that build a
// calendar in memory. Header only: a test that includes it links the calendar.

#pragma once
#include <memory>

#include "calendar/calendar.h"
#include "calendar/holiday_rule.h"
#include "platform/charset.h"

namespace support {

inline void fillGermanNames(calendar::Calendar& cal) {
    cal.weekdayNames() = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                          "Freitag", "Samstag",  "Sonntag"};
    cal.monthNames() = {"Januar",  "Februar",  platform::ansi("März"),
                        "April",   "Mai",      "Juni",
                        "Juli",    "August",   "September",
                        "Oktober", "November", "Dezember"};
}

// A perpetual calendar with those names and one holiday, "Neujahr" on 1 January.
inline std::unique_ptr<calendar::Calendar> germanCalendarWithNewYear(const platform::Clock& clock) {
    auto cal = calendar::makeCalendar(calendar::kTypeCalendar, clock);
    fillGermanNames(*cal);
    calendar::HolidayRule newYear;
    newYear.name = "Neujahr";
    newYear.kind = calendar::kFixedDate;
    newYear.value = 1;
    newYear.active = true;
    cal->editHolidays() = {newYear};
    return cal;
}

}  // namespace support
