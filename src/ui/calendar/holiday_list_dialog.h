// ui/calendar/holiday_list_dialog.h
//
// FTDLG: the calendar's holidays by name, with renaming, inserting a new holiday
// before the selected one, deleting and editing the rule ("La&ge"). The dialog
// works on a copy; OK with a different count, name or rule record replaces the
// calendar's list, drops the holiday cache, marks the calendar modified and
// posts the calendar-edited notice. A new holiday has no kind and is never
// placed on a day until its rule is set.

#pragma once
#include "calendar/calendar.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

void editHolidays(platform::Services& services, calendar::Calendar& calendar,
                  CalendarNoticeSink& notices);

}  // namespace ui
