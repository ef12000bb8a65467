// appointments/planning_run.h
//
// The planning run: each chosen appointment is copied forward along its
// follow-up rule, one new appointment for every date of the rule up to and
// including an end date, and the rule's remaining count moves from the source
// to the last copy, so that a later run goes on where this one stopped. Every
// change goes through the observer's store (storeAppointment in the planner),
// so conflicts are checked and open windows follow.
//
// Dates of a run always move forward: a rule whose next date would not lie
// after the date it was worked out from (a working day before a free day can
// fall on the base again) is asked again from the following days, and the run
// of one appointment ends at the end date or when the rule gives no more dates.
//
// A run that stops in the middle of an appointment (a store given up, or the
// user's "Abbrechen") gives the rest of the count back to the last appointment
// it stored, so the rule is not lost: the next run continues from there.

#pragma once
#include <cstdint>
#include <vector>

#include "appointments/appointment.h"
#include "appointments/appointment_book.h"
#include "calendar/date.h"
#include "followup/recurrence_rule.h"

namespace calendar {
class Calendar;
}

namespace appointments {

// What a run needs of its caller.
class PlanningObserver {
public:
    virtual ~PlanningObserver() = default;
    // Stores one appointment: the source with its count taken, or a new copy
    // (recordNumber 0). False when it was not stored; the run stops there.
    virtual bool store(Appointment& a) = 0;
    // After every stored copy, with the number of copies so far in this run.
    // False stops the run (the user stopped it).
    virtual bool planned(int /*copies*/) { return true; }
    // The rule gives no further date although one was due (it reached the
    // calendar's end): "Kalendarium für gewählten Zeitraum ungültig!" in the
    // planner. Nothing is lost (the last copy carries the rest of the count);
    // true goes on with the next source, false stops the run.
    virtual bool noFurtherDate(const Appointment& source) = 0;
    // After a source appointment whose store failed: true goes on with the next
    // source (kdwtool), false stops the run (the planner).
    virtual bool continueAfterFailure(const Appointment& /*source*/) { return false; }
};

// A rule that still has follow-ups: a kind other than 0 and a count other than 0.
[[nodiscard]] bool isPlannable(const Appointment& a);

// The next date of the rule strictly after `from`; 0 when there is none.
[[nodiscard]] calendar::DayNumber nextPlanDate(const calendar::Calendar& calendar,
                                               calendar::DayNumber from,
                                               const followup::RecurrenceRule& rule);

// Record numbers of every appointment dated up to and including `end` whose
// rule still has follow-ups, in date-index order. False when the index or a
// record could not be read (the user has seen why).
bool collectPlannable(AppointmentBook& book, calendar::DayNumber end,
                      std::vector<std::int32_t>& recordNumbers);

enum class PlanOutcome {
    Planned,        // copies stored (or the source was due and is now used up)
    NotDue,         // the first follow-up lies after the end date: nothing changed
    NoFurtherDate,  // the rule gave no date where one was due
    Failed,         // a store failed
    Stopped,        // the observer stopped the run
};

struct PlanResult {
    int copies = 0;  // new appointments stored
    int failed = 0;  // source appointments whose planning failed
    bool stopped = false;
};

// Plans one appointment; `copies` counts the new appointments stored.
PlanOutcome planOne(const calendar::Calendar& calendar, PlanningObserver& observer,
                    calendar::DayNumber end, const Appointment& source, int& copies);

// Reads each record in turn and plans it until the run stops.
PlanResult planAppointments(AppointmentBook& book, const calendar::Calendar& calendar,
                            PlanningObserver& observer,
                            const std::vector<std::int32_t>& recordNumbers,
                            calendar::DayNumber end);

}  // namespace appointments
