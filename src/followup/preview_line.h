// followup/preview_line.h
//
// One line of the preview of a rule's next dates: the weekday's first two
// letters and "., " (when the calendar has weekday names), the date text, and the
// first holiday of the day (active or not) in parentheses, cut to 20 characters.
// Without the line end; the preview dialog ends each line with a CR.

#pragma once
#include <string>

#include "calendar/date.h"

namespace calendar {
class Calendar;
}

namespace followup {

inline constexpr std::size_t kPreviewHolidayLength = 20;

// ANSI.
std::string previewLine(const calendar::Calendar& calendar, calendar::DayNumber day);

}  // namespace followup
