// support/german_names.h
//
// The weekday and month names of the shipped calendars, for tests that build a
// calendar in memory. Header only: a test that includes it links the calendar.

#pragma once
#include "calendar/calendar.h"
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

}  // namespace support
