// WDVBEIDES: the form template of the day-and-weekday follow-up, run by the shared
// number-and-weekday procedure (followup_controls.h).

#include "ui/followup/date_weekday_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = date_weekday_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

static_assert(f::kDay == kIdNumber && f::kWeekday == kIdWeekdayList,
              "the shared number-and-weekday procedure addresses these ids");

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

// "de&n" takes the n, so "Werktag danach" gets another key.
constexpr auto kControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "Wenn &der", 0, 0},
        ControlSpec{f::kDay, ControlKind::Edit, "", 0, 1, 1, 1, 2},
        ControlSpec{-1, ControlKind::Static, ". auf de&n", 0, 2},
        ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 0, 3},
        ControlSpec{-1, ControlKind::Static, "fällt", 0, 4},
    },
    sharedControls(kShared, 1, {.after = "Werktag dana&ch"}));

}  // namespace

const platform::FormTemplate& dateWeekdayFollowUpForm() {
    static const platform::FormTemplate form{"WDVBEIDES", "Wiedervorlage", 0, kControls};
    return form;
}

bool editDateWeekdayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editNumberAndWeekday(context, dateWeekdayFollowUpForm(), kShared,
                                {RuleKind::DateAndWeekday, 1, 31, kMessageDay}, rule);
}

}  // namespace ui
