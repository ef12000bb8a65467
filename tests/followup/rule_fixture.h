// A calendar with Saturday and Sunday as free weekend days, German weekday names
// and no holidays unless a test adds them, and a builder for follow-up rules.

#pragma once
#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/calendar_fixture.h"
#include "followup/recurrence_rule.h"
#include "support/fake_services.h"
#include "support/german_names.h"

namespace fixture {

inline calendar::DayNumber day(int d, int m, int y) {
    return calendar::dayNumberOf(d, m, y);
}

inline followup::RecurrenceRule rule(followup::RuleKind kind, int p1, int p2 = 0, int p3 = 0,
                                     followup::HolidayMode mode = followup::HolidayMode::Exact,
                                     int count = 1) {
    followup::RecurrenceRule r;
    r.setKind(kind);
    r.setP1(static_cast<std::int16_t>(p1));
    r.setP2(static_cast<std::int16_t>(p2));
    r.setP3(static_cast<std::int16_t>(p3));
    r.setHolidayMode(mode);
    r.setCount(static_cast<std::int16_t>(count));
    return r;
}

// Kind 10 on a holiday of the given kind letter and value, `distance` days away.
inline followup::RecurrenceRule holidayRule(
    char kind, int value, int distance, std::uint8_t weekday = 0,
    followup::HolidayMode mode = followup::HolidayMode::Exact, int count = 1) {
    const auto record = calendar::encodeHolidayRecord(rule("", kind, value, true, weekday));
    followup::RecurrenceRule r;
    r.setKind(followup::RuleKind::RelativeToHoliday);
    r.setCalendarLetter('G');
    r.setHolidayRecord(record);
    r.setDistance(static_cast<std::int16_t>(distance));
    r.setHolidayMode(mode);
    r.setCount(static_cast<std::int16_t>(count));
    return r;
}

class WeekendCalendar {
public:
    WeekendCalendar() : cal(clock) { support::fillGermanNames(cal); }
    void addHoliday(char kind, int value, const std::string& name, bool active = true) {
        cal.editHolidays().push_back(rule(name.c_str(), kind, value, active));
    }
    support::FakeServices clock;
    calendar::Calendar cal;
};

}  // namespace fixture
