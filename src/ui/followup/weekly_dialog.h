// WDVWOCHE: a follow-up every n weeks on a weekday (kind 8).

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace weekly_followup_form {
inline constexpr int kHelpTopic = 616;  // in the help file; the dialog has no help button
inline constexpr int kInterval = 101;   // weeks, after "A&lle", before "Wochen a&m"
inline constexpr int kWeekday = 102;    // drop-down list of the weekday names
inline constexpr SharedControlIds kShared{
    .exact = 103, .before = 104, .after = 105, .skip = 108, .count = 106, .unlimited = 107};
}  // namespace weekly_followup_form

const platform::FormTemplate& weeklyFollowUpForm();

// Interval 1..999 (75). A calendar without weekday names shows a message
// instead of the dialog, and the rule stays as it was (false).
bool editWeeklyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
