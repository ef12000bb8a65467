// ical/libical_support.h
//
// What the export and the import share around libical: owning pointers, the
// one-time settings of the library (errors never abort, TZIDs of its zones
// are the plain zone names), and the zone of a name.

#pragma once
#include <libical/ical.h>

#include <memory>
#include <string>

namespace ical {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Called before each use of libical; sets the library up once.
void prepareLibical();

// libical's zone of a name of the zone directory ("Europe/Berlin"), or none.
icaltimezone* zoneNamed(const std::string& name);

}  // namespace ical
