// WDVMONATWOCHE, WDVMONATWT: a follow-up every n months on a weekday of the k-th
// week (kind 5) or on the k-th weekday of the month (kind 6); a negative k counts
// from the month's end. One procedure serves both templates.

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace monthly_week_followup_form {
// The help file's topics of the two dialogs, which have no help button.
inline constexpr int kHelpTopicWeek = 613;     // WDVMONATWOCHE
inline constexpr int kHelpTopicWeekday = 614;  // WDVMONATWT
inline constexpr int kInterval = 101;          // months, after "A&lle"
inline constexpr int kWeek = 102;              // edit, 2 characters
inline constexpr int kWeekday = 103;           // drop-down list of the weekday names
inline constexpr SharedControlIds kShared{
    .exact = 104, .before = 105, .after = 106, .skip = 109, .count = 107, .unlimited = 108};
}  // namespace monthly_week_followup_form

const platform::FormTemplate& monthlyWeekFollowUpForm();     // WDVMONATWOCHE
const platform::FormTemplate& monthlyWeekdayFollowUpForm();  // WDVMONATWT

// `kind` is MonthlyInWeek (WDVMONATWOCHE) or MonthlyOnWeekday (WDVMONATWT).
// Interval 1..999 (75), week -5..5 (77), a week of 0 refused without a message.
// A calendar without weekday names shows a message instead of the dialog, and
// the rule stays as it was (false).
bool editMonthlyWeekFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule,
                             followup::RuleKind kind);

}  // namespace ui
