// WDVMONATDATUM: a follow-up every n months on a day (kind 3) or working day
// (kind 4) of the month; a negative day counts from the month's end.

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace monthly_date_followup_form {
inline constexpr int kHelpTopic = 612;   // in the help file; the dialog has no help button
inline constexpr int kInterval = 101;    // months, after "A&lle", before "Monate a&m"
inline constexpr int kDay = 102;         // before "."
inline constexpr int kDayOfMonth = 103;  // "&Tag": kind 3
inline constexpr int kWorkingDay = 104;  // "&Werktag": kind 4
inline constexpr SharedControlIds kShared{
    .exact = 105, .before = 106, .after = 107, .skip = 110, .count = 108, .unlimited = 109};
}  // namespace monthly_date_followup_form

const platform::FormTemplate& monthlyDateFollowUpForm();

// Interval 1..999 (75), day -31..31 (76), a day of 0 refused without a message.
bool editMonthlyDateFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
