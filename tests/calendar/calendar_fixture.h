// A small calendar for the tests: German names, Saturday and Sunday as active
// weekend days, and the holidays a test adds.

#pragma once
#include <memory>
#include <string>

#include "calendar/calendar.h"
#include "platform/charset.h"

namespace calendar::testing {

inline void fillGermanNames(Calendar& cal) {
    cal.weekdayNames().clear();
    cal.monthNames().clear();
    for (const char* name :
         {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}) {
        cal.weekdayNames().push_back(name);
    }
    for (const char* name : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                             "September", "Oktober", "November", "Dezember"}) {
        cal.monthNames().push_back(platform::ansi(name));
    }
}

inline HolidayRule rule(const char* nameUtf8, char kind, int value, bool active = true,
                        int weekday = 0, int fromYear = 0, int toYear = 0) {
    HolidayRule r;
    r.name = platform::ansi(nameUtf8);
    r.kind = kind;
    r.value = static_cast<std::int16_t>(value);
    r.active = active;
    r.weekday = static_cast<std::uint8_t>(weekday);
    r.fromYear = static_cast<std::int16_t>(fromYear);
    r.toYear = static_cast<std::int16_t>(toYear);
    return r;
}

}  // namespace calendar::testing
