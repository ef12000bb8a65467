// FTDLG: the holidays of the calendar.
//
// FTDLG: the calendar's holidays by name, with renaming, inserting a new holiday
// before the selected one, deleting and editing the rule ("La&ge"). The dialog
// works on a copy; OK with a different count, name or rule record replaces the
// calendar's list, drops the holiday cache, marks the calendar modified and
// posts the calendar-edited notice. A new holiday has no kind and is never
// placed on a day until its rule is set.

#pragma once
#include "calendar/calendar.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// FTDLG: list box 101, "&Edit" 102, "H&inzufügen" 103, "&Löschen" 104, "La&ge" 105,
// "O&k", "&Abbrechen", "&Hilfe" 500.
inline constexpr int kIdHolidayNames = 101;
inline constexpr int kIdHolidayEdit = 102;
inline constexpr int kIdHolidayAdd = 103;
inline constexpr int kIdHolidayDelete = 104;
inline constexpr int kIdHolidayRule = 105;
const platform::FormTemplate& holidaysForm();

void editHolidays(platform::Services& services, calendar::Calendar& calendar,
                  CalendarNoticeSink& notices);

}  // namespace ui
