// ical/event_uid.h
//
// The UID of an appointment's event. The record has no creation stamp and its
// record number changes at packing, so the UID is made from what identifies
// the appointment: its date, start, department, area and text (FNV-1a, 64
// bits, over their bytes), "k-<16 hex digits>-<yyyymmdd>@kordavin". The same
// appointment exported again, before or after packing, has the same UID;
// changing one of those fields makes it another event for other programs.
// Appointments equal in all of them get "-2", "-3", ... in export order.

#pragma once
#include <map>
#include <string>

#include "appointments/appointment.h"

namespace ical {

class EventUids {
public:
    // The UID of the next appointment of one export.
    std::string next(const appointments::Appointment& a);

private:
    std::map<std::string, int> m_seen;
};

// The UID without the suffix for repeats.
[[nodiscard]] std::string baseUid(const appointments::Appointment& a);

}  // namespace ical
