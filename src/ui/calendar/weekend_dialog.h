// ui/calendar/weekend_dialog.h
//
// WEDLG: which two weekdays form the weekend and whether each counts as free.
// OK with any of the four values changed stores them in the calendar's header,
// marks it modified and posts the date-changed notice; the free-day test uses
// them at once (the holiday cache does not depend on them).

#pragma once
#include "calendar/calendar.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

void editWeekend(platform::Services& services, calendar::Calendar& calendar,
                 CalendarNoticeSink& notices);

}  // namespace ui
