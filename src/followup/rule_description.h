// followup/rule_description.h
//
// The one-line German text that shows a follow-up rule wherever it appears (the
// appointment dialog, the follow-up dialogs, the list window's status line).

#pragma once
#include <string>

#include "followup/recurrence_rule.h"

namespace calendar {
class Calendar;
}

namespace followup {

inline constexpr std::size_t kMaxDescriptionLength = 255;

// ANSI text of at most 255 characters. Weekday and holiday names come from the
// calendar; with none loaded (nullptr) the texts fall back to numbers.
std::string describeRule(const calendar::Calendar* calendar, const RecurrenceRule& rule);

}  // namespace followup
