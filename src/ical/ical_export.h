// ical/ical_export.h
//
// Appointments as an iCalendar file (RFC 5545, UTF-8, CR LF, folded lines),
// written through libical. One VEVENT per appointment:
//   - timed: DTSTART in local time with the machine's zone (its VTIMEZONE in
//     the file) and DURATION; untimed: DTSTART as a date with DURATION P1D and
//     the planner's duration in X-KORDAVIN-DURATION;
//   - SUMMARY the text, CATEGORIES the area's name, X-KORDAVIN-DEPARTMENT and
//     X-KORDAVIN-AREA the numbers;
//   - a follow-up rule in X-KORDAVIN-RULE (its 17 bytes in hex), and as an
//     RRULE where one gives exactly its dates (rule_mapping.h);
//   - UID from the appointment's content (event_uid.h), DTSTAMP the time of
//     the export in UTC.
// Layout and properties: docs/formats/icalendar.md.

#pragma once
#include <string>
#include <vector>

#include "appointments/appointment.h"
#include "master_data/department_list.h"
#include "platform/clock.h"

namespace calendar {
class Calendar;
}

namespace ical {

struct ExportInput {
    const std::vector<appointments::Appointment>& appointments;
    const calendar::Calendar& calendar;
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
    std::string zone;               // machineZoneName(); empty: times without a zone
    platform::LocalDateTime stamp;  // now, local
};

// The whole file's text.
[[nodiscard]] std::string exportCalendar(const ExportInput& input);

}  // namespace ical
