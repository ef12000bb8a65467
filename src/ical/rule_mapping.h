// ical/rule_mapping.h
//
// The follow-up rule and the RRULE of iCalendar. Only a rule whose dates are
// those of an RRULE from the appointment's own date gets one: the kinds with a
// fixed step (every N days, weekly, a day of the month, the n-th weekday, a
// date on a weekday, yearly), with holiday mode Exact and the appointment on a
// date of the rule. The others (working days, free-day modes, holidays, the
// week-of-the-month kind) travel only as their 17 bytes in hex, so a planner
// reads them back unchanged and no other program is given invented dates.
//
// The count of the rule is the number of follow-ups left: COUNT is one more
// (the appointment itself is the first instance); -1 (unlimited) has no COUNT.

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"
#include "followup/recurrence_rule.h"

namespace calendar {
class Calendar;
}

namespace ical {

// The RRULE value ("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;COUNT=4") whose dates from
// `base` are exactly the rule's, or none.
[[nodiscard]] std::optional<std::string> exactRecurrence(const calendar::Calendar& calendar,
                                                         calendar::DayNumber base,
                                                         const followup::RecurrenceRule& rule);

// The rule whose dates from `base` are exactly those of the RRULE value, or
// none (then the caller expands the recurrence itself).
[[nodiscard]] std::optional<followup::RecurrenceRule> ruleOfRecurrence(
    const calendar::Calendar& calendar, calendar::DayNumber base, std::string_view rrule);

// The rule has an exact RRULE, and this RRULE gives the same dates from base.
[[nodiscard]] bool ruleGivesRecurrence(const calendar::Calendar& calendar, calendar::DayNumber base,
                                       const followup::RecurrenceRule& rule,
                                       std::string_view rrule);

// The 17 bytes as 34 hex digits, and back (none for anything else).
[[nodiscard]] std::string ruleToHex(const followup::RecurrenceRule& rule);
[[nodiscard]] std::optional<followup::RecurrenceRule> ruleFromHex(std::string_view hex);

}  // namespace ical
