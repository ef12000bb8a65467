// ui/calendar/calendar_forms.h
//
// The calendar windows (grid, information, calculation), the date dialog DATEDLG
// and the dialogs that edit a calendar definition, as form templates. The ids
// are those the help texts and the old resources use.

#pragma once
#include "platform/forms.h"

namespace ui::calendar_forms {

// Navigation buttons shared by the three windows and DATEDLG.
inline constexpr int kIdDayForward = 201;
inline constexpr int kIdDayBack = 202;
inline constexpr int kIdWeekForward = 203;
inline constexpr int kIdWeekBack = 204;
inline constexpr int kIdMonthBack = 205;
inline constexpr int kIdMonthForward = 206;
inline constexpr int kIdYearBack = 207;
inline constexpr int kIdYearForward = 208;
inline constexpr int kIdChangeDate = 209;
// Content controls.
inline constexpr int kIdGrid = 210;         // the month grid (painted)
inline constexpr int kIdHolidayList = 211;  // the month's holidays beside the grid
inline constexpr int kIdInfoText = 212;     // the information text (painted)
inline constexpr int kIdCalcText = 213;     // the calculation text (painted)
inline constexpr int kIdStartDate = 214;    // "&Startdatum", calculation window only

// Help contexts of the windows; their content controls share them.
inline constexpr int kGridWindowHelp = 52;
inline constexpr int kInfoWindowHelp = 53;
inline constexpr int kCalcWindowHelp = 54;
// FTDLG and ABHG1.
inline constexpr int kHolidayDialogHelp = 500;

// The window forms; the names are the old window class names.
const platform::FormTemplate& gridWindowForm();  // K1KalenderGitter
const platform::FormTemplate& infoWindowForm();  // K1KalInfoWin
const platform::FormTemplate& calcWindowForm();  // K1CalcKal

// DATEDLG: the grid (the old class DLGKALGITTER, double clicks delivered), the
// navigation buttons, "O&k" 1 and "Abbrechen" 2. The caller replaces the caption.
const platform::FormTemplate& dateDialogForm();

// WTDLG and MONDLG: list box 101, "&Edit" 102, "O&k" 1, "&Abbrechen" 2.
inline constexpr int kIdNameList = 101;
inline constexpr int kIdNameEdit = 102;
const platform::FormTemplate& weekdayNamesForm();
const platform::FormTemplate& monthNamesForm();

// WEDLG: combo box 101 and check box 102 ("Sa&mstag"), combo box 103 and check
// box 104 ("So&nntag").
inline constexpr int kIdWeekendDay1 = 101;
inline constexpr int kIdWeekendDay1Active = 102;
inline constexpr int kIdWeekendDay2 = 103;
inline constexpr int kIdWeekendDay2Active = 104;
const platform::FormTemplate& weekendForm();

// FTDLG: list box 101, "&Edit" 102, "H&inzufügen" 103, "&Löschen" 104, "La&ge" 105,
// "O&k", "&Abbrechen", "&Hilfe" 500.
inline constexpr int kIdHolidayNames = 101;
inline constexpr int kIdHolidayEdit = 102;
inline constexpr int kIdHolidayAdd = 103;
inline constexpr int kIdHolidayDelete = 104;
inline constexpr int kIdHolidayRule = 105;
const platform::FormTemplate& holidaysForm();

// ABHG1: one radio button per rule kind.
inline constexpr int kIdKindAdvent = 101;
inline constexpr int kIdKindEaster = 102;
inline constexpr int kIdKindDate = 103;
inline constexpr int kIdKindWeekday = 104;
inline constexpr int kIdKindLeapDay = 105;
const platform::FormTemplate& ruleKindForm();

// The rule dialogs FTADV, FTOSTERN, FTDATUM, FTWTAG and FTSJ.
inline constexpr int kIdRuleFromYear = 101;
inline constexpr int kIdRuleToYear = 102;
inline constexpr int kIdRuleValue = 104;  // the distance or the date "TT.MM"
inline constexpr int kIdRuleActive = 105;
inline constexpr int kIdRuleName = 111;
inline constexpr int kIdRuleWeekday = 112;  // FTWTAG only
const platform::FormTemplate& adventRuleForm();
const platform::FormTemplate& easterRuleForm();
const platform::FormTemplate& dateRuleForm();
const platform::FormTemplate& weekdayRuleForm();
const platform::FormTemplate& leapDayRuleForm();

}  // namespace ui::calendar_forms
