// WDVBEIDES: the form template and the values of the day-and-weekday follow-up,
// run by the shared kind procedure (followup_controls.h).

#include "ui/followup/date_weekday_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = date_weekday_followup_form;
using followup::RuleKind;

// "de&n" takes the n, so "Werktag danach" gets another key.
constexpr auto kControls = joinControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "Wenn &der", 0, 0},
        ControlSpec{f::kDay, ControlKind::Edit, "", 0, 1, 1, 1, 2},
        ControlSpec{-1, ControlKind::Static, ". auf de&n", 0, 2},
        ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 0, 3},
        ControlSpec{-1, ControlKind::Static, "fällt", 0, 4},
    },
    sharedControls(f::kShared, 1, {.after = "Werktag dana&ch"}));

constexpr platform::FormTemplate kForm{"WDVBEIDES", "Wiedervorlage", 0, kControls};

constexpr std::array kNumbers{NumberField{f::kDay, followup::kP1Offset, 1, 31, kMessageDay}};

constexpr KindValues kValues{
    .kind = RuleKind::DateAndWeekday, .numbers = kNumbers, .weekdayList = f::kWeekday};

}  // namespace

const platform::FormTemplate& dateWeekdayFollowUpForm() {
    return kForm;
}

bool editDateWeekdayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editKind(context, kForm, f::kShared, kValues, rule);
}

}  // namespace ui
