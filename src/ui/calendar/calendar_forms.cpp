/*
 * Holds the control tables and form templates of the calendar windows, the date dialog and the
 * dialogs for names, weekend and holidays. Each form function hands out one template that joins a
 * form name, a title, a help number and a table. The tables give every control an id, a kind, a
 * label, a row and a column, then optionally the rows and columns it spans and a text limit. The
 * windows and the date dialog get their tables from withNavigation; the others are written out. No
 * two controls of a form share an access key, so a new label needs a free letter.
 */
#include "ui/calendar/calendar_forms.h"

#include <array>

namespace ui::calendar_forms {
namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::kIdCancel;
using platform::kIdHelp;
using platform::kIdOk;

// The content sits in row 0 over both button columns; the buttons follow two per
// row, each half as wide as the content.
constexpr std::array kNavigationButtons = {
    ControlSpec{kIdDayBack, ControlKind::PushButton, "<- T&ag", 1, 0},
    ControlSpec{kIdDayForward, ControlKind::PushButton, "Ta&g ->", 1, 1},
    ControlSpec{kIdWeekBack, ControlKind::PushButton, "<- &Woche", 2, 0},
    ControlSpec{kIdWeekForward, ControlKind::PushButton, "W&oche ->", 2, 1},
    ControlSpec{kIdMonthBack, ControlKind::PushButton, "<- &Monat", 3, 0},
    ControlSpec{kIdMonthForward, ControlKind::PushButton, "Mo&nat ->", 3, 1},
    ControlSpec{kIdYearBack, ControlKind::PushButton, "<- &Jahr", 4, 0},
    ControlSpec{kIdYearForward, ControlKind::PushButton, "Jah&r ->", 4, 1},
};

// The content control, the navigation buttons, then the controls of the kind.
template <std::size_t N>
constexpr std::array<ControlSpec, N + 1 + kNavigationButtons.size()> withNavigation(
    const ControlSpec& content, const std::array<ControlSpec, N>& rest) {
    // One place for the content, eight for the buttons and N for the rest. For the grid window N
    // is 2, which makes 11: the content at 0, the buttons at 1 to 8, the change-date button at 9
    // and the list at 10.
    std::array<ControlSpec, N + 1 + kNavigationButtons.size()> all{};
    std::size_t i = 0;
    all[i++] = content;
    for (const auto& button : kNavigationButtons) {
        all[i++] = button;
    }
    for (const auto& control : rest) {
        all[i++] = control;
    }
    return all;
}

// Row 5 is the first one below the navigation buttons in rows 1 to 4. The button spans both
// columns, as wide as the content above.
constexpr ControlSpec kChangeDateFullRow{
    kIdChangeDate, ControlKind::PushButton, "Dat&um ändern", 5, 0, 1, 2};

// The holiday list forms a third column beside everything else: from row 0 it spans 6 rows, down
// to the change-date button in row 5. A further row of buttons would need a larger span here.
constexpr auto kGridWindowControls =
    withNavigation(ControlSpec{kIdGrid, ControlKind::Painted, "", 0, 0, 1, 2},
                   std::array{kChangeDateFullRow,
                              ControlSpec{kIdHolidayList, ControlKind::ListBox, "", 0, 2, 6, 1}});

constexpr auto kInfoWindowControls = withNavigation(
    ControlSpec{kIdInfoText, ControlKind::Painted, "", 0, 0, 1, 2}, std::array{kChangeDateFullRow});

// Two buttons share row 5, so kChangeDateFullRow cannot be used here.
constexpr auto kCalcWindowControls = withNavigation(
    ControlSpec{kIdCalcText, ControlKind::Painted, "", 0, 0, 1, 2},
    std::array{ControlSpec{kIdChangeDate, ControlKind::PushButton, "Dat&um ändern", 5, 0},
               ControlSpec{kIdStartDate, ControlKind::PushButton, "&Startdatum", 5, 1}});

// OK and Cancel follow in rows 6 and 7. The cancel label carries no access key; its first letter
// is already taken by the day-back button "<- T&ag".
constexpr auto kDateDialogControls = withNavigation(
    ControlSpec{kIdGrid, ControlKind::Painted, "", 0, 0, 1, 2},
    std::array{kChangeDateFullRow,
               ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 6, 0, 1, 2},
               ControlSpec{kIdCancel, ControlKind::PushButton, "Abbrechen", 7, 0, 1, 2}});

// Used for both the weekday names and the month names, so a change here shows in both dialogs. The
// list spans rows 0 to 3, one more than the three buttons fill.
constexpr std::array kNameListControls = {
    ControlSpec{kIdNameList, ControlKind::ListBox, "", 0, 0, 4, 1},
    ControlSpec{kIdNameEdit, ControlKind::PushButton, "&Edit", 0, 1},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 1, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 2, 1},
};

// One row per weekend day: label, day list, check box. The labels share the id -1, so they cannot
// be told apart by id, and each stands right before its list so that its access key leads there.
constexpr std::array kWeekendControls = {
    ControlSpec{-1, ControlKind::Static, "Sa&mstag", 0, 0},
    ControlSpec{kIdWeekendDay1, ControlKind::DropDownList, "", 0, 1},
    ControlSpec{kIdWeekendDay1Active, ControlKind::CheckBox, "Ak&tiv", 0, 2},
    ControlSpec{-1, ControlKind::Static, "So&nntag", 1, 0},
    ControlSpec{kIdWeekendDay2, ControlKind::DropDownList, "", 1, 1},
    ControlSpec{kIdWeekendDay2Active, ControlKind::CheckBox, "Akt&iv", 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 2, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 2, 2},
};

// The list spans 7 rows because seven buttons stand beside it in rows 0 to 6; a further button
// needs a larger span.
constexpr std::array kHolidaysControls = {
    ControlSpec{kIdHolidayNames, ControlKind::ListBox, "", 0, 0, 7, 1},
    ControlSpec{kIdHolidayEdit, ControlKind::PushButton, "&Edit", 0, 1},
    ControlSpec{kIdHolidayAdd, ControlKind::PushButton, "H&inzufügen", 1, 1},
    ControlSpec{kIdHolidayDelete, ControlKind::PushButton, "&Löschen", 2, 1},
    ControlSpec{kIdHolidayRule, ControlKind::PushButton, "La&ge", 3, 1},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 4, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 5, 1},
    ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 6, 1},
};

// The five kinds correspond to the five rule forms below, two of which share a table. The push
// buttons stand beside the first three kinds in the second column.
constexpr std::array kRuleKindControls = {
    ControlSpec{kIdKindAdvent, ControlKind::Radio, "Ad&vent", 0, 0},
    ControlSpec{kIdKindEaster, ControlKind::Radio, "&Ostern", 1, 0},
    ControlSpec{kIdKindDate, ControlKind::Radio, "&Datum", 2, 0},
    ControlSpec{kIdKindWeekday, ControlKind::Radio, "&Wochentag", 3, 0},
    ControlSpec{kIdKindLeapDay, ControlKind::Radio, "&Schaltjahr", 4, 0},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 0, 1},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 1, 1},
    ControlSpec{kIdHelp, ControlKind::PushButton, "&Hilfe", 2, 1},
};

// FTADV and FTOSTERN share their controls.
constexpr std::array kDistanceRuleControls = {
    ControlSpec{kIdRuleName, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{-1, ControlKind::Static, "&1. Jahr:", 1, 0},
    ControlSpec{kIdRuleFromYear, ControlKind::Edit, "", 1, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Letztes Jahr:", 2, 0},
    ControlSpec{kIdRuleToYear, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "A&bstand (Tage):", 3, 0},
    ControlSpec{kIdRuleValue, ControlKind::Edit, "", 3, 1, 1, 1, 4},
    ControlSpec{kIdRuleActive, ControlKind::CheckBox, "Akti&v", 4, 0, 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 5, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 5, 1},
};

// Keeps the layout of the distance table, but kIdRuleValue takes a date here instead of a number
// of days. Its limit of 6 leaves room for a closing dot, as in "24.12."; the 5 of the year fields
// holds four digits and a sign.
constexpr std::array kDateRuleControls = {
    ControlSpec{kIdRuleName, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{-1, ControlKind::Static, "&1. Jahr:", 1, 0},
    ControlSpec{kIdRuleFromYear, ControlKind::Edit, "", 1, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Letztes Jahr:", 2, 0},
    ControlSpec{kIdRuleToYear, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Datum (TT.MM)", 3, 0},
    ControlSpec{kIdRuleValue, ControlKind::Edit, "", 3, 1, 1, 1, 6},
    ControlSpec{kIdRuleActive, ControlKind::CheckBox, "Akti&v", 4, 0, 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 5, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 5, 1},
};

// The date table with a weekday list added in row 4, which moves the check box to row 5 and the
// buttons to row 6. Name, years, value and check box keep their ids.
constexpr std::array kWeekdayRuleControls = {
    ControlSpec{kIdRuleName, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{-1, ControlKind::Static, "&1. Jahr:", 1, 0},
    ControlSpec{kIdRuleFromYear, ControlKind::Edit, "", 1, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Letztes Jahr:", 2, 0},
    ControlSpec{kIdRuleToYear, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Datum (TT.MM)", 3, 0},
    ControlSpec{kIdRuleValue, ControlKind::Edit, "", 3, 1, 1, 1, 6},
    ControlSpec{-1, ControlKind::Static, "&Wochentag:", 4, 0},
    ControlSpec{kIdRuleWeekday, ControlKind::DropDownList, "", 4, 1},
    ControlSpec{kIdRuleActive, ControlKind::CheckBox, "Akti&v", 5, 0, 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 6, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 6, 1},
};

// The one rule table without kIdRuleValue, as this rule takes neither a distance nor a date. The
// check box and the buttons move up a row accordingly.
constexpr std::array kLeapDayRuleControls = {
    ControlSpec{kIdRuleName, ControlKind::Static, "", 0, 0, 1, 2},
    ControlSpec{-1, ControlKind::Static, "&1. Jahr:", 1, 0},
    ControlSpec{kIdRuleFromYear, ControlKind::Edit, "", 1, 1, 1, 1, 5},
    ControlSpec{-1, ControlKind::Static, "&Letztes Jahr:", 2, 0},
    ControlSpec{kIdRuleToYear, ControlKind::Edit, "", 2, 1, 1, 1, 5},
    ControlSpec{kIdRuleActive, ControlKind::CheckBox, "Akti&v", 3, 0, 1, 2},
    ControlSpec{kIdOk, ControlKind::DefaultButton, "O&k", 4, 0},
    ControlSpec{kIdCancel, ControlKind::PushButton, "&Abbrechen", 4, 1},
};

}  // namespace

// As in every form function here, the static is built at the first call and lives until the
// program ends, so callers may keep the reference.
const platform::FormTemplate& gridWindowForm() {
    static const platform::FormTemplate form{"K1KalenderGitter", "", kGridWindowHelp,
                                             kGridWindowControls};
    return form;
}

const platform::FormTemplate& infoWindowForm() {
    static const platform::FormTemplate form{"K1KalInfoWin", "", kInfoWindowHelp,
                                             kInfoWindowControls};
    return form;
}

const platform::FormTemplate& calcWindowForm() {
    static const platform::FormTemplate form{"K1CalcKal", "", kCalcWindowHelp, kCalcWindowControls};
    return form;
}

// The dialogs with 0 as their help number have no help button in their tables; holidaysForm and
// ruleKindForm have the button and share one number.
const platform::FormTemplate& dateDialogForm() {
    static const platform::FormTemplate form{"DATEDLG", "Datum", 0, kDateDialogControls};
    return form;
}

const platform::FormTemplate& weekdayNamesForm() {
    static const platform::FormTemplate form{"WTDLG", "Wochentage editieren", 0, kNameListControls};
    return form;
}

const platform::FormTemplate& monthNamesForm() {
    static const platform::FormTemplate form{"MONDLG", "Monate editieren", 0, kNameListControls};
    return form;
}

const platform::FormTemplate& weekendForm() {
    static const platform::FormTemplate form{"WEDLG", "Wochenende festlegen", 0, kWeekendControls};
    return form;
}

const platform::FormTemplate& holidaysForm() {
    static const platform::FormTemplate form{"FTDLG", "Feiertage editieren", kHolidayDialogHelp,
                                             kHolidaysControls};
    return form;
}

const platform::FormTemplate& ruleKindForm() {
    static const platform::FormTemplate form{"ABHG1", "Abhängigkeit", kHolidayDialogHelp,
                                             kRuleKindControls};
    return form;
}

// Differs from easterRuleForm in name and title only. The table does not say which day the
// distance counts from.
const platform::FormTemplate& adventRuleForm() {
    static const platform::FormTemplate form{"FTADV", "Feiertag abhängig vom 1. Advent", 0,
                                             kDistanceRuleControls};
    return form;
}

const platform::FormTemplate& easterRuleForm() {
    static const platform::FormTemplate form{"FTOSTERN", "Feiertag abhängig von Ostersonntag", 0,
                                             kDistanceRuleControls};
    return form;
}

const platform::FormTemplate& dateRuleForm() {
    static const platform::FormTemplate form{"FTDATUM", "Feiertag an festem Datum", 0,
                                             kDateRuleControls};
    return form;
}

const platform::FormTemplate& weekdayRuleForm() {
    static const platform::FormTemplate form{"FTWTAG", "Feiertag an festem Wochentag ab Datum", 0,
                                             kWeekdayRuleControls};
    return form;
}

const platform::FormTemplate& leapDayRuleForm() {
    static const platform::FormTemplate form{"FTSJ", "Anzeige in Schaltjahren am Schalttag", 0,
                                             kLeapDayRuleControls};
    return form;
}

}  // namespace ui::calendar_forms
