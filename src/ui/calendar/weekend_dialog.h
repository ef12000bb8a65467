// WEDLG: the weekend days of the calendar.
//
// WEDLG: which two weekdays form the weekend and whether each counts as free.
// OK with any of the four values changed stores them in the calendar's header,
// marks it modified and posts the date-changed notice; the free-day test uses
// them at once (the holiday cache does not depend on them).

#pragma once
#include "calendar/calendar.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// WEDLG: combo box 101 and check box 102 ("Sa&mstag"), combo box 103 and check
// box 104 ("So&nntag").
inline constexpr int kIdWeekendDay1 = 101;
inline constexpr int kIdWeekendDay1Active = 102;
inline constexpr int kIdWeekendDay2 = 103;
inline constexpr int kIdWeekendDay2Active = 104;
const platform::FormTemplate& weekendForm();

void editWeekend(platform::Services& services, calendar::Calendar& calendar,
                 CalendarNoticeSink& notices);

}  // namespace ui
