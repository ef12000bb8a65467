// WDVSEL: the form template and procedure of the kind selection, and editFollowUp.

#include "ui/followup/followup_dialog.h"

#include <array>

#include "ui/followup/daily_dialog.h"
#include "ui/followup/date_weekday_dialog.h"
#include "ui/followup/holiday_dialog.h"
#include "ui/followup/monthly_date_dialog.h"
#include "ui/followup/monthly_week_dialog.h"
#include "ui/followup/weekly_dialog.h"
#include "ui/followup/yearly_dialog.h"

namespace ui {
namespace {

namespace f = followup_kind_form;
using followup::RuleKind;
using platform::ControlKind;
using platform::ControlSpec;

// Lets the user choose the kind of follow-up and then opens the dialog for that kind. editFollowUp
// preselects the button that kindButtonOf finds for the present rule, runs KindSelection and
// branches on the button it reports. Only "Keine Wiedervorlage" changes the rule here; otherwise
// the kind dialog edits it, and its answer is returned.
constexpr std::array kControls = {
    ControlSpec{f::kDaily, ControlKind::Radio, "&Täglich", 0, 0},
    ControlSpec{f::kMonthlyDate, ControlKind::Radio, "&Monatlich-Datum", 1, 0},
    ControlSpec{f::kMonthlyWeek, ControlKind::Radio, "M&onatlich-Woche", 2, 0},
    ControlSpec{f::kMonthlyWeekday, ControlKind::Radio, "Mo&natlich-Wochentag", 3, 0},
    ControlSpec{f::kYearly, ControlKind::Radio, "&Jährlich", 4, 0},
    ControlSpec{f::kWeekly, ControlKind::Radio, "&Wöchentlich", 5, 0},
    ControlSpec{f::kDateAndWeekday, ControlKind::Radio, "&Datum+Wochentag", 6, 0},
    ControlSpec{f::kHoliday, ControlKind::Radio, "&Feiertag", 7, 0},
    ControlSpec{platform::kIdOk, ControlKind::DefaultButton, "O&k", 0, 1},
    ControlSpec{platform::kIdCancel, ControlKind::PushButton, "&Abbruch", 1, 1},
    ControlSpec{f::kNoFollowUp, ControlKind::PushButton, "Keine Wiedervorlage", 2, 1},
};

// The radios searched at OK. One missing from this list would be ignored, and the preselected kind
// would open instead.
constexpr std::array kKindButtons = {f::kDaily,          f::kMonthlyDate, f::kMonthlyWeek,
                                     f::kMonthlyWeekday, f::kYearly,      f::kWeekly,
                                     f::kDateAndWeekday, f::kHoliday};

class KindSelection final : public platform::DialogProcedure {
public:
    explicit KindSelection(std::uint8_t kind) : m_checked(kindButtonOf(kind)) {}

    void init(platform::Controls& c) override {
        c.setChecked(m_checked, true);
        c.setFocus(m_checked);
    }

    void command(platform::Controls& c, int id, platform::ControlEvent event) override {
        if (event != platform::ControlEvent::Clicked) {
            return;
        }
        if (id == platform::kIdOk) {
            // If no radio is checked, m_checked keeps the preselected button, so checked() still
            // names a valid one. It has to be stored before end, since editFollowUp reads it once
            // the dialog has closed.
            for (const int button : kKindButtons) {
                if (c.isChecked(button)) {
                    m_checked = button;
                }
            }
            c.end(platform::kIdOk);
        } else if (id == platform::kIdCancel || id == f::kNoFollowUp) {
            c.end(id);
        }
    }

    [[nodiscard]] int checked() const { return m_checked; }

private:
    int m_checked;
};

}  // namespace

const platform::FormTemplate& followUpKindForm() {
    static const platform::FormTemplate form{"WDVSEL", "Art der Wiedervorlage:", 0, kControls};
    return form;
}

int kindButtonOf(std::uint8_t kind) {
    // Two kinds share this button; the monthly dialog by date serves both.
    if (kind == static_cast<std::uint8_t>(RuleKind::MonthlyOnDay) ||
        kind == static_cast<std::uint8_t>(RuleKind::MonthlyOnWorkingDay)) {
        return f::kMonthlyDate;
    }
    if (kind >= static_cast<std::uint8_t>(RuleKind::MonthlyInWeek) &&
        kind <= static_cast<std::uint8_t>(RuleKind::RelativeToHoliday)) {
        // Relies on the button ids from kMonthlyWeek on running in the same order and without gaps
        // as the kinds from MonthlyInWeek to RelativeToHoliday. MonthlyInWeek gives an offset of
        // 0, the next kind 1, and so on. A kind or id inserted in between would preselect the
        // wrong button.
        return f::kMonthlyWeek + (kind - static_cast<std::uint8_t>(RuleKind::MonthlyInWeek));
    }
    // Takes in the two daily kinds, an empty rule (kind 0) and any value past the known range.
    return f::kDaily;
}

bool editFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    KindSelection selection(rule.kind());
    const int answer = context.services.runDialog(followUpKindForm(), selection);
    // Has to come before the test for OK, which would treat this button as a cancel.
    if (answer == f::kNoFollowUp) {
        rule = followup::RecurrenceRule{};
        return true;
    }
    if (answer != platform::kIdOk) {
        return false;
    }
    // The chosen kind may differ from the rule's own. The rule is passed on unchanged, and it
    // keeps its old kind if the second dialog is cancelled; the selection does not open again.
    switch (selection.checked()) {
        case f::kMonthlyDate:
            return editMonthlyDateFollowUp(context, rule);
        case f::kMonthlyWeek:
            // This choice and the next share one function and differ only in the kind handed over.
            return editMonthlyWeekFollowUp(context, rule, RuleKind::MonthlyInWeek);
        case f::kMonthlyWeekday:
            return editMonthlyWeekFollowUp(context, rule, RuleKind::MonthlyOnWeekday);
        case f::kYearly:
            return editYearlyFollowUp(context, rule);
        case f::kWeekly:
            return editWeeklyFollowUp(context, rule);
        case f::kDateAndWeekday:
            return editDateWeekdayFollowUp(context, rule);
        case f::kHoliday:
            return editHolidayFollowUp(context, rule);
        // Reached by f::kDaily, which has no case of its own.
        default:
            return editDailyFollowUp(context, rule);
    }
}

}  // namespace ui
