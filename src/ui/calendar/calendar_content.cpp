/*
 * Turns navigation keys into moves of the calendar's current date and reports a real change to the
 * owner's handler.
 */
#include "ui/calendar/calendar_content.h"

#include "ui/calendar/navigation.h"

namespace ui {

bool CalendarContent::key(platform::Key key, platform::Modifiers modifiers) {
    const calendar::DayNumber before = m_calendar.currentDate();
    if (!navigationKey(m_calendar, key, modifiers)) {
        return false;
    }
    reportIfChanged(before);
    return true;
}

void CalendarContent::reportIfChanged(calendar::DayNumber before) {
    // Calling an empty std::function would throw.
    if (m_calendar.currentDate() != before && m_onDate) {
        m_onDate(m_calendar.currentDate());
    }
}

}  // namespace ui
