// WDVBEIDES: the form template and the procedure of the day-and-weekday follow-up.

#include "ui/followup/date_weekday_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = date_weekday_followup_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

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

class DateWeekdayDialog final : public KindDialog {
public:
    using KindDialog::KindDialog;

protected:
    [[nodiscard]] bool ofThisKind(const followup::RecurrenceRule& r) const override {
        return r.kind() == static_cast<std::uint8_t>(RuleKind::DateAndWeekday);
    }

    void fillOwn(platform::Controls& c, bool mine) override {
        c.setText(f::kDay, mine ? std::to_string(rule().p1()) : std::string());
        fillWeekdays(c, f::kWeekday, mine ? rule().p2() : 0);
        c.setFocus(f::kDay);
    }

    bool readOwn(platform::Controls& c, followup::RecurrenceRule& w) override {
        w.setKind(RuleKind::DateAndWeekday);
        const auto day = readValue(c, f::kDay, 1, 31, kMessageDay);
        if (!day) {
            return false;
        }
        w.setP1(static_cast<std::int16_t>(*day));
        w.setP2(static_cast<std::int16_t>(chosenIndex(c, f::kWeekday)));
        return true;
    }
};

}  // namespace

const platform::FormTemplate& dateWeekdayFollowUpForm() {
    static const platform::FormTemplate form{"WDVBEIDES", "Wiedervorlage", 0, kControls};
    return form;
}

bool editDateWeekdayFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    if (!calendarOffers(context.services, !context.calendar.weekdayNames().empty(),
                        kMessageNoWeekdayNames)) {
        return false;
    }
    DateWeekdayDialog dialog(context, rule, kShared);
    return runKindDialog(context, dateWeekdayFollowUpForm(), dialog, rule);
}

}  // namespace ui
