// ABHG1, FTADV, FTOSTERN, FTDATUM, FTWTAG, FTSJ: the rule of one holiday.
//
// "La&ge" of the holiday list: ABHG1 chooses the kind of rule (Advent, Easter,
// fixed date, weekday on or after a date, leap day), then the dialog of that
// kind edits its years, active flag and value. Invalid numbers or dates beep and
// keep the dialog open with what was typed; Cancel at either step leaves the
// rule as it was. No range is enforced beyond what the 16-bit fields hold: a
// holiday that falls outside its year is simply not placed.

#pragma once
#include <string_view>

#include "calendar/calendar.h"
#include "calendar/holiday_rule.h"
#include "platform/forms.h"
#include "platform/services.h"

namespace ui {

// FTDLG and ABHG1.
inline constexpr int kHolidayDialogHelp = 500;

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

// True when the rule was changed (OK in both dialogs).
bool editHolidayRule(platform::Services& services, calendar::Calendar& calendar,
                     calendar::HolidayRule& rule);

// A day and month typed as "TT.MM" (24.12, 24.12., " 24/12 ", 24 12) as the day
// of the year in a common year, 1..365; 0 for anything else. An impossible date
// (29.2) has shown "Datum ungültig!". The calendar's current date is unchanged.
int commonYearDayOfText(platform::Services& services, calendar::Calendar& calendar,
                        std::string_view text);

}  // namespace ui
