// DATEDLG: the date dialog (askDate).
//
// askDate: the modal date dialog DATEDLG, through which any command lets the user
// pick a date. It shows the month grid of the calendar's current date with the
// navigation buttons, "O&k" and "Abbrechen"; Enter or a double click in the grid
// mean OK, Escape means Cancel.
//
// Inside the dialog the navigation buttons move the date and redraw only the
// dialog's grid; keys and clicks in the grid and "Dat&um ändern" also post the
// date-changed notice, so the open calendar windows follow. Whatever happened,
// the calendar's current date is set back afterwards and, if it had moved, the
// windows are told the former date again.

#pragma once
#include <string_view>

#include "calendar/calendar.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// DATEDLG: the grid (the old class DLGKALGITTER, double clicks delivered), the
// navigation buttons, "O&k" 1 and "Abbrechen" 2. The caller replaces the caption.
const platform::FormTemplate& dateDialogForm();

// The date chosen with OK, or 0 for Cancel. `prompt` (ANSI) is the caption.
calendar::DayNumber askDate(platform::Services& services, calendar::Calendar& calendar,
                            CalendarNoticeSink& notices, std::string_view prompt);

}  // namespace ui
