// ui/calendar/name_list_dialog.h
//
// WTDLG and MONDLG: renaming the weekdays or the months of the calendar. The
// dialog edits a copy of the names; only OK with at least one name changed
// replaces the calendar's names, marks the calendar modified and posts the
// date-changed notice so that the windows redraw titles and headers.

#pragma once
#include "calendar/calendar.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

void editWeekdayNames(platform::Services& services, calendar::Calendar& calendar,
                      CalendarNoticeSink& notices);
void editMonthNames(platform::Services& services, calendar::Calendar& calendar,
                    CalendarNoticeSink& notices);

}  // namespace ui
