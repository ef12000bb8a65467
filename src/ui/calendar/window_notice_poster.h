// ui/calendar/window_notice_poster.h
//
// The CalendarNoticeSink of the main frame: each notice is posted through the
// services and, when it runs, delivered to every document window that is then
// open and is a CalendarNoticeListener. The windows are looked up at delivery,
// so a window closed in between is never reached.

#pragma once
#include "platform/document_window.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

class WindowNoticePoster final : public CalendarNoticeSink {
public:
    // Both must outlive the poster and any notice still waiting.
    WindowNoticePoster(platform::Services& services, platform::WindowSystem& windows)
        : m_services(services), m_windows(windows) {}

    void postDateChanged(calendar::DayNumber day) override;
    void postStartDateChanged() override;
    void postCalendarEdited(const calendar::Calendar& calendar) override;
    void postWorkingHoursChanged() override;

    // Asks every open window (0x402); the first that shows the calendar, or nullptr.
    [[nodiscard]] platform::DocumentWindow* windowShowing(const calendar::Calendar& calendar) const;

private:
    template <typename Deliver>
    void postToListeners(Deliver deliver);

    platform::Services& m_services;
    platform::WindowSystem& m_windows;
};

}  // namespace ui
