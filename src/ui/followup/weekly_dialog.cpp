// WDVWOCHE: the form template and the procedure of the weekly follow-up dialog.

#include "ui/followup/weekly_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = weekly_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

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

class WeeklyDialog final : public KindDialog {
public:
    using KindDialog::KindDialog;

protected:
    [[nodiscard]] bool ofThisKind(const followup::RecurrenceRule& r) const override {
        return r.kind() == static_cast<std::uint8_t>(RuleKind::Weekly);
    }

    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(f::kInterval, mine ? std::to_string(rule().p1()) : std::string());
        fillWeekdays(c, f::kWeekday, mine ? rule().p2() : 0);
        c.setFocus(f::kInterval);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(RuleKind::Weekly);
        const auto interval = readValue(c, f::kInterval, 1, 999, kMessageInterval);
        if (!interval) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*interval));
        w.setP2(static_cast<std::int16_t>(chosenIndex(c, f::kWeekday)));
        return true;
    }
};

}  // namespace

const platform::FormTemplate& weeklyFollowUpForm() {
    static const platform::FormTemplate form{"WDVWOCHE", "Wiedervorlage", 0, kControls};
    return form;
}

bool editWeeklyFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    if (!calendarOffers(context.services, !context.calendar.weekdayNames().empty(),
                        kMessageNoWeekdayNames)) {
        return false;
    }
    WeeklyDialog dialog(context, rule, kShared);
    return runKindDialog(context, weeklyFollowUpForm(), dialog, rule);
}

}  // namespace ui
