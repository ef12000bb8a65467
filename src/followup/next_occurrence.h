// followup/next_occurrence.h
//
// The next date on which a follow-up rule falls, worked out on the loaded calendar
// (its date steps, free-day test and holiday placement). Dates are day numbers;
// 0 means none: a base outside the calendar's range, a step beyond it, or an
// unknown kind. The engine keeps no state and never changes the caller's rule.

#pragma once
#include <cstdint>

#include "followup/recurrence_rule.h"

#include "calendar/date.h"

namespace calendar {
class Calendar;
}

namespace followup {

// With mode -1 or 1: moves the date by that step while it is a free day and the
// next date is still inside the range. Other modes leave it.
calendar::DayNumber moveOffFreeDay(const calendar::Calendar& calendar, calendar::DayNumber date,
                                   std::int16_t mode);

// The first date after `base` (with WorkingDayBefore possibly on or before it for
// some kinds) on which the rule falls, adjusted by its holiday mode; 0 when there
// is none. Callers pass nested = false. Skip searches on in a loop until a date
// that is not free, or the end of the range.
calendar::DayNumber nextOccurrence(const calendar::Calendar& calendar, calendar::DayNumber base,
                                   const RecurrenceRule& rule, bool nested = false);

}  // namespace followup
