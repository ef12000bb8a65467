// WDVJAHR: a follow-up every n years on a day and month (kind 7).

#pragma once
#include "followup/recurrence_rule.h"
#include "platform/forms.h"
#include "ui/followup/followup_dialog.h"
#include "ui/followup/shared_control_ids.h"

namespace ui {

namespace yearly_followup_form {
inline constexpr int kHelpTopic = 615;   // in the help file; the dialog has no help button
inline constexpr int kInterval = 101;    // years, after "A&lle", before "Jahre am"
inline constexpr int kDate = 110;        // day and month of the dialog's date
inline constexpr int kChangeDate = 109;  // "&Datum ändern": the date dialog
inline constexpr SharedControlIds kShared{
    .exact = 102, .before = 103, .after = 104, .skip = 111, .count = 105, .unlimited = 106};
}  // namespace yearly_followup_form

const platform::FormTemplate& yearlyFollowUpForm();

// The dialog keeps a date: for a yearly rule its day and month in the year of the
// calendar's current date (for 29 February the next leap year, or at the end of
// the range the one before; a day that exists in no year gives the current
// date), otherwise the current date. "&Datum ändern" asks for another ("Datum eingeben:"); OK
// stores its day and month and the interval 1..999 (75).
bool editYearlyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule);

}  // namespace ui
