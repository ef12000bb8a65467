// ical/local_zone.h
//
// The name of the machine's time zone ("Europe/Berlin"): from TZ when it names
// one (":Europe/Berlin" or a path into the zone directory), else from the link
// /etc/localtime, else from /etc/timezone. Empty when none of them names a
// zone; times are then written without a zone (local wherever they are read).

#pragma once
#include <string>

namespace ical {

[[nodiscard]] std::string machineZoneName();

}  // namespace ical
