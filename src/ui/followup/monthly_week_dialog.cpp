// WDVMONATWOCHE, WDVMONATWT: the form templates and the values of the monthly
// follow-ups by week and by weekday, run by the shared kind procedure
// (followup_controls.h).

#include "ui/followup/monthly_week_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = monthly_week_followup_form;
using followup::RuleKind;

// The second row of both templates: the weekday list.
constexpr std::array kWeekdayRow{
    ControlSpec{-1, ControlKind::Static, "&Wochentag:", 1, 0},
    ControlSpec{f::kWeekday, ControlKind::DropDownList, "", 1, 1, 1, 3},
};

// The week number follows "Monate, W&oche", so row 0 is spelled out here; its edit takes 2
// characters, enough for "-5".
constexpr auto kWeekControls =
    joinControls(intervalControls(f::kInterval),
                 std::array{
                     ControlSpec{-1, ControlKind::Static, "Monate, W&oche", 0, 2},
                     ControlSpec{f::kWeek, ControlKind::Edit, "", 0, 3, 1, 1, 2},
                 },
                 kWeekdayRow, sharedControls(f::kShared, 2));

// Uses the same control ids as kWeekControls, so that kNumbers and kShared fit both templates.
constexpr auto kWeekdayControls = joinControls(monthsOnControls(f::kInterval, f::kWeek, 2),
                                               kWeekdayRow, sharedControls(f::kShared, 2));

constexpr platform::FormTemplate kWeekForm{"WDVMONATWOCHE", "Wiedervorlage", 0, kWeekControls};
constexpr platform::FormTemplate kWeekdayForm{"WDVMONATWT", "Wiedervorlage", 0, kWeekdayControls};

// Both kinds keep k in the rule's p2; only the kind tells whether it counts weeks or weekdays.
constexpr std::array kNumbers{
    intervalField(f::kInterval),
    NumberField{f::kWeek, followup::kP2Offset, -5, 5, kMessageWeek, true}};

}  // namespace

const platform::FormTemplate& monthlyWeekFollowUpForm() {
    return kWeekForm;
}

const platform::FormTemplate& monthlyWeekdayFollowUpForm() {
    return kWeekdayForm;
}

bool editMonthlyWeekFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule,
                             RuleKind kind) {
    // Built for each call because the kind is an argument. The weekday goes to p3, as p2 holds k.
    // With -1 and Friday, kind 5 means the Friday of the month's last week, kind 6 the month's
    // last Friday.
    const KindValues values{.kind = kind,
                            .numbers = kNumbers,
                            .weekdayList = f::kWeekday,
                            .weekdayOffset = followup::kP3Offset};
    // Any kind but MonthlyInWeek gets the weekday template, yet `values` carries the kind as
    // passed, so callers must keep to the two.
    return editKind(context, kind == RuleKind::MonthlyInWeek ? kWeekForm : kWeekdayForm, f::kShared,
                    values, rule);
}

}  // namespace ui
