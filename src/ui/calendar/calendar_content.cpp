#include "calendar/windows/calendar_content.h"

#include "calendar/windows/navigation.h"

namespace calendar_windows {

bool CalendarContent::key(platform::Key key, platform::Modifiers modifiers) {
    const calendar::DayNumber before = m_calendar.currentDate();
    if (!navigationKey(m_calendar, key, modifiers)) {
        return false;
    }
    reportIfChanged(before);
    return true;
}

void CalendarContent::reportIfChanged(calendar::DayNumber before) {
    if (m_calendar.currentDate() != before && m_onDate) {
        m_onDate(m_calendar.currentDate());
    }
}

}  // namespace calendar_windows
