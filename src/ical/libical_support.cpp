#include "ical/libical_support.h"

#include <mutex>

namespace ical {

void prepareLibical() {
    static std::once_flag once;
    std::call_once(once, [] {
        icalerror_set_errors_are_fatal(0);
        // "Europe/Berlin" rather than a prefixed name, so that every reader
        // that knows the zone by its name finds it without our VTIMEZONE.
        icaltimezone_set_tzid_prefix("");
    });
}

icaltimetype dateValue(calendar::DayNumber day) {
    const calendar::CalendarDate d = calendar::dateOf(day);
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    return t;
}

calendar::DayNumber dayNumberOfValue(const icaltimetype& value) {
    return calendar::dayNumberOf(value.day, value.month, value.year);
}

icaltimezone* zoneNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    if (name == "UTC") {
        return icaltimezone_get_utc_timezone();
    }
    icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str());
    icalerror_clear_errno();
    return zone;
}

}  // namespace ical
