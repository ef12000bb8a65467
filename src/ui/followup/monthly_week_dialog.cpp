// WDVMONATWOCHE, WDVMONATWT: the form templates and the procedure of the monthly
// follow-ups by week and by weekday.

#include "ui/followup/monthly_week_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = monthly_week_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

constexpr SharedControlIds kShared{f::kExact, f::kBefore, f::kAfter,
                                   f::kSkip,  f::kCount,  f::kUnlimited};

constexpr auto kWeekControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{f::kInterval, ControlKind::Edit, "", 0, 1, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "Monate, W&oche", 0, 2},
        ControlSpec{f::kWeek, ControlKind::Edit, "", 0, 3, 1, 1, 2},
        ControlSpec{-1, ControlKind::Static, "&Wochentag:", 1, 0},
        ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 1, 1, 1, 3},
    },
    sharedControls(kShared, 2));

constexpr auto kWeekdayControls = withSharedControls(
    std::array{
        ControlSpec{-1, ControlKind::Static, "A&lle", 0, 0},
        ControlSpec{f::kInterval, ControlKind::Edit, "", 0, 1, 1, 1, 3},
        ControlSpec{-1, ControlKind::Static, "Monate a&m", 0, 2},
        ControlSpec{f::kWeek, ControlKind::Edit, "", 0, 3, 1, 1, 2},
        ControlSpec{-1, ControlKind::Static, ".", 0, 4},
        ControlSpec{-1, ControlKind::Static, "&Wochentag:", 1, 0},
        ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 1, 1, 1, 3},
    },
    sharedControls(kShared, 2));

class MonthlyWeekDialog final : public KindDialog {
public:
    MonthlyWeekDialog(const FollowUpContext& context, const followup::RecurrenceRule& rule,
                      RuleKind kind)
        : KindDialog(context, rule, kShared, kind), m_kind(kind) {}

protected:
    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(f::kInterval, mine ? std::to_string(rule().p1()) : std::string());
        c.setText(f::kWeek, mine ? std::to_string(rule().p2()) : std::string());
        fillWeekdays(c, f::kWeekday, mine ? rule().p3() : 0);
        c.setFocus(f::kInterval);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(m_kind);
        const auto interval = readValue(c, f::kInterval, 1, 999, kMessageInterval);
        if (!interval) {
            return false;
        }
        const auto week = readValue(c, f::kWeek, -5, 5, kMessageWeek, true);
        if (!week) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*interval));
        w.setP2(static_cast<std::int16_t>(*week));
        w.setP3(static_cast<std::int16_t>(chosenIndex(c, f::kWeekday)));
        return true;
    }

private:
    RuleKind m_kind;
};

}  // namespace

const platform::FormTemplate& monthlyWeekFollowUpForm() {
    static const platform::FormTemplate form{"WDVMONATWOCHE", "Wiedervorlage", 0, kWeekControls};
    return form;
}

const platform::FormTemplate& monthlyWeekdayFollowUpForm() {
    static const platform::FormTemplate form{"WDVMONATWT", "Wiedervorlage", 0, kWeekdayControls};
    return form;
}

bool editMonthlyWeekFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule,
                             RuleKind kind) {
    if (!calendarHasWeekdayNames(context)) {
        return false;
    }
    MonthlyWeekDialog dialog(context, rule, kind);
    const auto& form =
        kind == RuleKind::MonthlyInWeek ? monthlyWeekFollowUpForm() : monthlyWeekdayFollowUpForm();
    return runKindDialog(context, form, dialog, rule);
}

}  // namespace ui
