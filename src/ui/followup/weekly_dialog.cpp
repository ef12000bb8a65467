// WDVWOCHE: the form template of the weekly follow-up dialog, run by the shared
// number-and-weekday procedure (followup_controls.h).

#include "ui/followup/weekly_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = weekly_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

static_assert(f::kInterval == kIdNumber && f::kWeekday == kIdWeekdayList,
              "the shared number-and-weekday procedure addresses these ids");

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

constexpr auto kControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{f::kInterval, ControlKind::Edit, "", 0, 1, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "Wochen a&m", 0, 2},
        ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 0, 3},
    },
    sharedControls(kShared, 1));

}  // namespace

const platform::FormTemplate& weeklyFollowUpForm() {
    static const platform::FormTemplate form{"WDVWOCHE", "Wiedervorlage", 0, kControls};
    return form;
}

bool editWeeklyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editNumberAndWeekday(context, weeklyFollowUpForm(), kShared,
                                {RuleKind::Weekly, 1, 999, kMessageInterval}, rule);
}

}  // namespace ui
