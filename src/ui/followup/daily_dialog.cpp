// WDVTAG: the form template and the values of the daily follow-up dialog, run by
// the shared kind procedure (followup_controls.h).

#include "ui/followup/daily_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = daily_followup_form;
using followup::RuleKind;

// Describes the follow-up every n days or n working days as data: the controls, one number field
// and the values that editKind works from. The dialog's own controls fill rows 0 and 1, so the
// shared ones start at row 2.
constexpr auto kControls =
    joinControls(intervalControls(f::kInterval),
                 std::array{
                     ControlSpec{f::kDays, ControlKind::Radio, "&Tage", 0, 2},
                     ControlSpec{f::kWorkingDays, ControlKind::Radio, "&Werktage", 1, 2},
                 },
                 sharedControls(f::kShared, 2));

constexpr platform::FormTemplate kForm{"WDVTAG", "Wiedervorlage", 0, kControls};

constexpr std::array kNumbers{intervalField(f::kInterval)};

// A nonzero otherKindRadio makes this a dialog of two kinds: readOwn stores EveryNWorkingDays when
// that radio is checked, otherwise EveryNDays. weekdayList stays 0, so editKind opens it without
// asking for weekday names.
constexpr KindValues kValues{.kind = RuleKind::EveryNDays,
                             .numbers = kNumbers,
                             .otherKind = RuleKind::EveryNWorkingDays,
                             .kindRadio = f::kDays,
                             .otherKindRadio = f::kWorkingDays,
                             .storesCalendarLetter = true};

}  // namespace

const platform::FormTemplate& dailyFollowUpForm() {
    return kForm;
}

bool editDailyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editKind(context, kForm, f::kShared, kValues, rule);
}

}  // namespace ui
