// WDVMONATDATUM: the form template and the values of the monthly follow-up by
// date, run by the shared kind procedure (followup_controls.h).

#include "ui/followup/monthly_date_dialog.h"

#include "ui/followup/followup_controls.h"

namespace ui {
namespace {

namespace f = monthly_date_followup_form;
using followup::RuleKind;

// The dialog's own controls fill rows 0 and 1, so the shared ones start at row 2; another row here
// would have to raise that number. The 3 is the length of the day field, just enough for "-31".
constexpr auto kControls =
    joinControls(monthsOnControls(f::kInterval, f::kDay, 3),
                 std::array{
                     ControlSpec{f::kDayOfMonth, ControlKind::Radio, "&Tag", 1, 2},
                     ControlSpec{f::kWorkingDay, ControlKind::Radio, "&Werktag", 1, 3, 1, 2},
                 },
                 sharedControls(f::kShared, 2));

constexpr platform::FormTemplate kForm{"WDVMONATDATUM", "Wiedervorlage", 0, kControls};

// The range -31..31 takes in 0, which names no day; the closing true has it refused.
constexpr std::array kNumbers{intervalField(f::kInterval), NumberField{f::kDay, followup::kP2Offset,
                                                                       -31, 31, kMessageDay, true}};

// One day field serves both kinds, and the checked radio button decides between them: with -1
// entered, "&Tag" means the month's last day and "&Werktag" its last working day.
constexpr KindValues kValues{.kind = RuleKind::MonthlyOnDay,
                             .numbers = kNumbers,
                             .otherKind = RuleKind::MonthlyOnWorkingDay,
                             .kindRadio = f::kDayOfMonth,
                             .otherKindRadio = f::kWorkingDay};

}  // namespace

const platform::FormTemplate& monthlyDateFollowUpForm() {
    return kForm;
}

bool editMonthlyDateFollowUp(const FollowUpContext& context, followup::RecurrenceRule& rule) {
    return editKind(context, kForm, f::kShared, kValues, rule);
}

}  // namespace ui
