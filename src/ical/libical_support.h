// ical/libical_support.h
//
// What the export and the import share around libical: owning pointers, the
// one-time settings of the library (errors never abort, TZIDs of its zones
// are the plain zone names), dates as libical's values, and the zone of a name.

#pragma once
#include <libical/ical.h>

#include <memory>
#include <string>

#include "calendar/date.h"

namespace ical {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Called before each use of libical; sets the library up once.
void prepareLibical();

// A day as a DATE value, and the day of a DATE or DATE-TIME value.
icaltimetype dateValue(calendar::DayNumber day);
calendar::DayNumber dayNumberOfValue(const icaltimetype& value);

// libical's zone of a name of the zone directory ("Europe/Berlin"), or none.
icaltimezone* zoneNamed(const std::string& name);

}  // namespace ical
