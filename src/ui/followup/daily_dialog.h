// WDVTAG: a follow-up every n days (kind 1) or every n working days (kind 2).

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace daily_followup_form {
inline constexpr int kHelpTopic = 611;    // in the help file; the dialog has no help button
inline constexpr int kInterval = 101;     // edit, 3 characters, after "A&lle"
inline constexpr int kDays = 102;         // "&Tage": kind 1
inline constexpr int kWorkingDays = 103;  // "&Werktage": kind 2
inline constexpr SharedControlIds kShared{
    .exact = 104, .before = 105, .after = 106, .skip = 109, .count = 107, .unlimited = 108};
}  // namespace daily_followup_form

const platform::FormTemplate& dailyFollowUpForm();

// Interval 1..999 (message 75). OK also sets the calendar letter to the loaded
// calendar's type letter. True when the rule was changed (accepted or removed).
bool editDailyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
