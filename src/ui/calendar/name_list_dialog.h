// WTDLG, MONDLG: the weekday and month names of the calendar.
//
// WTDLG and MONDLG: renaming the weekdays or the months of the calendar. The
// dialog edits a copy of the names; only OK with at least one name changed
// replaces the calendar's names, marks the calendar modified and posts the
// date-changed notice so that the windows redraw titles and headers.

#pragma once
#include "calendar/calendar.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// WTDLG and MONDLG: list box 101, "&Edit" 102, "O&k" 1, "&Abbrechen" 2.
inline constexpr int kIdNameList = 101;
inline constexpr int kIdNameEdit = 102;
const platform::FormTemplate& weekdayNamesForm();
const platform::FormTemplate& monthNamesForm();

void editWeekdayNames(platform::Services& services, calendar::Calendar& calendar,
                      CalendarNoticeSink& notices);
void editMonthNames(platform::Services& services, calendar::Calendar& calendar,
                    CalendarNoticeSink& notices);

}  // namespace ui
