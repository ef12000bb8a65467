// ui/calendar/calendar_notice_sink.h
//
// The calendar notices between windows (numbers in platform/notices.h). A window
// that changed the calendar's current date, the calculation start date or the
// calendar itself (and the command that changed the working hours) tells every
// document window of the main frame through a
// CalendarNoticeSink; the notices are posted, so they arrive after the current
// message, in the order they were given. Each window that takes part implements
// CalendarNoticeListener and reacts when the notice concerns it.

#pragma once
#include "calendar/calendar.h"

namespace ui {

class CalendarNoticeListener {
public:
    virtual ~CalendarNoticeListener() = default;
    // 0x400: the current date is now `day` (outside the range: ignored).
    virtual void dateChanged(calendar::DayNumber day) = 0;
    // 0x401: the calculation start date changed.
    virtual void startDateChanged() {}
    // 0x402: true when the window shows this calendar.
    [[nodiscard]] virtual bool showsCalendar(const calendar::Calendar& calendar) const = 0;
    // 0x403: the names, the weekend or the holidays of the calendar were edited.
    virtual void calendarEdited(const calendar::Calendar& calendar) = 0;
    // The working hours were changed (a notice of this program's own, without a
    // number): the windows that show a working range take the new one.
    virtual void workingHoursChanged() {}
};

// Implemented by the main frame (WindowNoticePoster does it for any window system).
class CalendarNoticeSink {
public:
    virtual ~CalendarNoticeSink() = default;
    virtual void postDateChanged(calendar::DayNumber day) = 0;
    virtual void postStartDateChanged() = 0;
    virtual void postCalendarEdited(const calendar::Calendar& calendar) = 0;
    virtual void postWorkingHoursChanged() = 0;
};

}  // namespace ui
