// ui/calendar/holiday_rule_dialog.h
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
#include "platform/services.h"

namespace ui {

// True when the rule was changed (OK in both dialogs).
bool editHolidayRule(platform::Services& services, calendar::Calendar& calendar,
                     calendar::HolidayRule& rule);

// A day and month typed as "TT.MM" (24.12, 24.12., " 24/12 ", 24 12) as the day
// of the year in a common year, 1..365; 0 for anything else. An impossible date
// (29.2) has shown "Datum ungültig!". The calendar's current date is unchanged.
int commonYearDayOfText(platform::Services& services, calendar::Calendar& calendar,
                        std::string_view text);

}  // namespace ui
