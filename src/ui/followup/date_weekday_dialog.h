// WDVBEIDES: a follow-up whenever a day of the month falls on a weekday, such as
// Friday the 13th (kind 9).

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace date_weekday_followup_form {
inline constexpr int kHelpTopic = 617;  // in the help file; the dialog has no help button
inline constexpr int kDay = 101;        // edit, 2 characters, after "Wenn &der"
inline constexpr int kWeekday = 102;    // drop-down list, after ". auf de&n"
inline constexpr SharedControlIds kShared{
    .exact = 103, .before = 104, .after = 105, .skip = 108, .count = 106, .unlimited = 107};
}  // namespace date_weekday_followup_form

const platform::FormTemplate& dateWeekdayFollowUpForm();

// Day 1..31 (76). A calendar without weekday names shows a message instead of
// the dialog, and the rule stays as it was (false).
bool editDateWeekdayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
