/*
 * Spreads calendar notices to the open windows that listen for them. The post functions wrap one
 * listener call in a function object and hand it to postToListeners, which queues it;
 * windowShowing instead asks the windows directly and answers at once.
 */
#include "ui/calendar/window_notice_poster.h"

namespace ui {

template <typename Deliver>
void WindowNoticePoster::postToListeners(Deliver deliver) {
    // `deliver` is captured by value because the posting function has returned by the time this
    // runs.
    m_services.post([this, deliver] {
        for (platform::DocumentWindow* window : m_windows.windows()) {
            if (auto* listener = dynamic_cast<CalendarNoticeListener*>(window)) {
                deliver(*listener);
            }
        }
    });
}

void WindowNoticePoster::postDateChanged(calendar::DayNumber day) {
    postToListeners([day](CalendarNoticeListener& listener) { listener.dateChanged(day); });
}

void WindowNoticePoster::postStartDateChanged() {
    postToListeners([](CalendarNoticeListener& listener) { listener.startDateChanged(); });
}

void WindowNoticePoster::postCalendarEdited(const calendar::Calendar& calendar) {
    // Only the address travels with the notice, so the calendar must still exist when the notice
    // is delivered.
    const calendar::Calendar* edited = &calendar;
    postToListeners(
        [edited](CalendarNoticeListener& listener) { listener.calendarEdited(*edited); });
}

void WindowNoticePoster::postWorkingHoursChanged() {
    postToListeners([](CalendarNoticeListener& listener) { listener.workingHoursChanged(); });
}

platform::DocumentWindow* WindowNoticePoster::windowShowing(
    const calendar::Calendar& calendar) const {
    for (platform::DocumentWindow* window : m_windows.windows()) {
        const auto* listener = dynamic_cast<const CalendarNoticeListener*>(window);
        if (listener != nullptr && listener->showsCalendar(calendar)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace ui
