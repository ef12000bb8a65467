// A small calendar for the tests: German names, Saturday and Sunday as active
// weekend days, and the holidays a test adds.

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "support/german_names.h"

namespace fixture {

// The years come last, so a rule with years has to spell out active and weekday as well: rule("x",
// 'D', 10, true, 0, 1995) starts in 1995. The int arguments are cast down to the widths of the
// rule's fields without a range check.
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

inline std::unique_ptr<calendar::Calendar> makeTestCalendar(const platform::Clock& clock,
                                                            char type = calendar::kTypeCalendar) {
    auto cal = calendar::makeCalendar(type, clock);
    support::fillGermanNames(*cal);
    cal->header().typeLetter = type;
    // Weekdays count from Monday as 0, so 5 is Saturday and 6 is Sunday.
    cal->header().weekendDay1 = 5;
    cal->header().weekendDay1Active = true;
    cal->header().weekendDay2 = 6;
    cal->header().weekendDay2Active = true;
    cal->setFileName("/opt/kordavin/D_KAL.DK3");
    return cal;
}

inline void setHolidays(calendar::Calendar& cal, std::vector<calendar::HolidayRule> rules) {
    cal.editHolidays() = std::move(rules);
    // The header keeps its own count, which has to follow the list. It is taken from the calendar
    // because rules has already been moved from.
    cal.header().holidayCount = static_cast<std::int16_t>(cal.holidays().size());
}

inline void setDate(calendar::Calendar& cal, int day, int month, int year) {
    cal.setCurrentDate(day, month, year);
}

inline calendar::CalendarDate currentDate(const calendar::Calendar& cal) {
    return cal.currentCalendarDate();
}

}  // namespace fixture
