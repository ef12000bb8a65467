// WDVWOCHE: the form template and the values of the weekly follow-up dialog, run
// by the shared kind procedure (followup_controls.h).

#include "ui/followup/weekly_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = weekly_followup_form;
using followup::RuleKind;

constexpr auto kControls =
    joinControls(intervalControls(f::kInterval),
                 std::array{
                     ControlSpec{-1, ControlKind::Static, "Wochen a&m", 0, 2},
                     ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 0, 3},
                 },
                 sharedControls(f::kShared, 1));

constexpr platform::FormTemplate kForm{"WDVWOCHE", "Wiedervorlage", 0, kControls};

constexpr std::array kNumbers{intervalField(f::kInterval)};

constexpr KindValues kValues{
    .kind = RuleKind::Weekly, .numbers = kNumbers, .weekdayList = f::kWeekday};

}  // namespace

const platform::FormTemplate& weeklyFollowUpForm() {
    return kForm;
}

bool editWeeklyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editKind(context, kForm, f::kShared, kValues, rule);
}

}  // namespace ui
