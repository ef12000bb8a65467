// ical/ical_import.h
//
// An iCalendar file read into appointments through libical, before anything
// is stored: the caller stores each event's appointments (storeAppointment),
// all of one event or, at a conflict, the others of it.
//
//   - Times become local: a value in the machine's zone or without a zone is
//     taken as it stands; UTC and other zones (their VTIMEZONE in the file, or
//     a zone name libical knows) are converted. Start rounded down, end up to
//     the 5-minute grid, at most to midnight; an event over midnight becomes
//     one appointment per day (the middle days whole: 00:00 to 24:00). An
//     event that ends where it starts gets five minutes.
//   - A whole-day event (DATE values) gives an appointment without time per day.
//   - A recurrence that a follow-up rule gives exactly (rule_mapping.h), or the
//     planner's own rule in X-KORDAVIN-RULE where it agrees with the RRULE,
//     becomes one appointment with that rule; any other (EXDATE, RDATE, UNTIL,
//     moved instances, an event over midnight, times in a foreign zone) is
//     expanded to its dates up to `expandUntil`.
//   - X-KORDAVIN-DEPARTMENT and X-KORDAVIN-AREA, where present and valid, give
//     the numbers; otherwise those of the options.
//   - A file that is no calendar, ends before END:VCALENDAR or holds a zero
//     byte gives nothing at all. An event with a fault libical reports, an
//     invalid date or one outside the calendar, more than a year long or with
//     too many dates is left out whole, with its message. VTODO, VJOURNAL and
//     events without DTSTART are counted, never stored.

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appointments/appointment.h"
#include "calendar/date.h"

namespace calendar {
class Calendar;
}

namespace ical {

// At most this many appointments come of one event.
inline constexpr int kMaxAppointmentsPerEvent = 5000;

struct ImportOptions {
    std::int16_t department = 0;
    std::int16_t area = 0;
    calendar::DayNumber expandUntil = 0;  // last date of an expanded recurrence
    std::string zone;                     // machineZoneName()
};

struct ImportedEvent {
    std::string summary;  // ANSI, for messages
    std::vector<appointments::Appointment> appointments;
};

struct ImportResult {
    std::optional<std::string> fileProblem;  // ANSI; set: nothing of the file is taken
    std::vector<ImportedEvent> events;
    std::vector<std::string> problems;  // ANSI, one for each event left out
    int notHeld = 0;                    // tasks, journal entries, events without DTSTART
    bool expanded = false;              // a recurrence was expanded up to expandUntil
};

[[nodiscard]] ImportResult readCalendar(std::string_view text, const calendar::Calendar& calendar,
                                        const ImportOptions& options);

}  // namespace ical
