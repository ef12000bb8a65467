// WDVTAG: the form template and the procedure of the daily follow-up dialog.

#include "ui/followup/daily_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = daily_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

constexpr auto kControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{f::kInterval, ControlKind::Edit, "", 0, 1, 1, 1, 3},
        ControlSpec{f::kDays, ControlKind::Radio, "&Tage", 0, 2},
        ControlSpec{f::kWorkingDays, ControlKind::Radio, "&Werktage", 1, 2},
    },
    sharedControls(kShared, 2));

class DailyDialog final : public KindDialog {
public:
    DailyDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule)
        : KindDialog(context, rule, kShared, RuleKind::EveryNDays, RuleKind::EveryNWorkingDays) {}

protected:
    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(f::kInterval, mine ? std::to_string(rule().p1()) : std::string());
        const bool working =
            rule().kind() == static_cast<std::uint8_t>(RuleKind::EveryNWorkingDays);
        c.setChecked(working ? f::kWorkingDays : f::kDays, true);
        c.setFocus(f::kInterval);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(c.isChecked(f::kWorkingDays) ? RuleKind::EveryNWorkingDays
                                               : RuleKind::EveryNDays);
        const auto interval = readValue(c, f::kInterval, 1, 999, kMessageInterval);
        if (!interval) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*interval));
        w.setCalendarLetter(static_cast<std::uint8_t>(context().calendar.typeLetter()));
        return true;
    }
};

}  // namespace

const platform::FormTemplate& dailyFollowUpForm() {
    static const platform::FormTemplate form{"WDVTAG", "Wiedervorlage", 0, kControls};
    return form;
}

bool editDailyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    DailyDialog dialog(context, rule);
    return runKindDialog(context, dailyFollowUpForm(), dialog, rule);
}

}  // namespace ui
