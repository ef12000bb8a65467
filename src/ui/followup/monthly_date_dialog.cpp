// WDVMONATDATUM: the form template and the procedure of the monthly follow-up by date.

#include "ui/followup/monthly_date_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = monthly_date_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

constexpr auto kControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{f::kInterval, ControlKind::Edit, "", 0, 1, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "Monate a&m", 0, 2},
        ControlSpec{f::kDay, ControlKind::Edit, "", 0, 3, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, ".", 0, 4},
        ControlSpec{f::kDayOfMonth, ControlKind::Radio, "&Tag", 1, 2},
        ControlSpec{f::kWorkingDay, ControlKind::Radio, "&Werktag", 1, 3, 1, 2},
    },
    sharedControls(kShared, 2));

class MonthlyDateDialog final : public KindDialog {
public:
    MonthlyDateDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule)
        : KindDialog(context, rule, kShared, RuleKind::MonthlyOnDay,
                     RuleKind::MonthlyOnWorkingDay) {}

protected:
    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(f::kInterval, mine ? std::to_string(rule().p1()) : std::string());
        c.setText(f::kDay, mine ? std::to_string(rule().p2()) : std::string());
        const bool working =
            rule().kind() == static_cast<std::uint8_t>(RuleKind::MonthlyOnWorkingDay);
        c.setChecked(working ? f::kWorkingDay : f::kDayOfMonth, true);
        c.setFocus(f::kInterval);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(c.isChecked(f::kWorkingDay) ? RuleKind::MonthlyOnWorkingDay
                                              : RuleKind::MonthlyOnDay);
        const auto interval = readValue(c, f::kInterval, 1, 999, kMessageInterval);
        if (!interval) {
            return false;
        }
        const auto day = readValue(c, f::kDay, -31, 31, kMessageDay, true);
        if (!day) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*interval));
        w.setP2(static_cast<std::int16_t>(*day));
        return true;
    }
};

}  // namespace

const platform::FormTemplate& monthlyDateFollowUpForm() {
    static const platform::FormTemplate form{"WDVMONATDATUM", "Wiedervorlage", 0, kControls};
    return form;
}

bool editMonthlyDateFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    MonthlyDateDialog dialog(context, rule);
    return runKindDialog(context, monthlyDateFollowUpForm(), dialog, rule);
}

}  // namespace ui
