// A small calendar for the tests: German names, Saturday and Sunday as active
// weekend days, and the holidays a test adds.

#pragma once
#include <memory>
#include <string>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "support/german_names.h"

namespace fixture {

inline calendar::HolidayRule rule(const char* nameUtf8, char kind, int value, bool active = true,
                                  int weekday = 0, int fromYear = 0, int toYear = 0) {
    calendar::HolidayRule r;
    r.name = platform::ansi(nameUtf8);
    r.kind = kind;
    r.value = static_cast<std::int16_t>(value);
    r.active = active;
    r.weekday = static_cast<std::uint8_t>(weekday);
    r.fromYear = static_cast<std::int16_t>(fromYear);
    r.toYear = static_cast<std::int16_t>(toYear);
    return r;
}

}  // namespace fixture
