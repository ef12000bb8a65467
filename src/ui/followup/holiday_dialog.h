// WDVFT: a follow-up at a distance in days from a holiday of the calendar (kind 10).

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace holiday_followup_form {
inline constexpr int kHelpTopic = 618;  // in the help file; the dialog has no help button
inline constexpr int kDistance = 101;   // edit, 3 characters: days, negative = before
inline constexpr int kHoliday = 102;    // drop-down list of the calendar's holidays
inline constexpr SharedControlIds kShared{
    .exact = 103, .before = 104, .after = 105, .skip = 108, .count = 106, .unlimited = 107};
}  // namespace holiday_followup_form

const platform::FormTemplate& holidayFollowUpForm();

// The holiday's 11-byte rule record is copied into the rule, with the distance
// -99..99 (79) in place of its first year, and the calendar letter becomes the
// loaded calendar's type letter. A rule made under a calendar of another type
// opens with the first holiday and an empty distance. A calendar without
// holidays shows a message instead of the dialog, and the rule stays (false).
bool editHolidayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
