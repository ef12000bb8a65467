// A small calendar for the window tests: German names, weekend Saturday and
// Sunday, chosen holidays, and the fakes of the main frame that the windows
// talk to.

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "support/fake_frame.h"
#include "support/fake_services.h"
#include "support/fake_window_system.h"
#include "support/german_names.h"
#include "ui/calendar/calendar_window_context.h"
#include "ui/calendar/window_notice_poster.h"

namespace fixture {

inline std::unique_ptr<calendar::Calendar> makeTestCalendar(const platform::Clock& clock,
                                                            char type = calendar::kTypeCalendar) {
    auto cal = calendar::makeCalendar(type, clock);
    support::fillGermanNames(*cal);
    cal->header().typeLetter = type;
    cal->header().weekendDay1 = 5;
    cal->header().weekendDay1Active = true;
    cal->header().weekendDay2 = 6;
    cal->header().weekendDay2Active = true;
    cal->setFileName("/opt/kordavin/D_KAL.DK3");
    return cal;
}

inline calendar::HolidayRule holiday(const std::string& nameUtf8, char kind, int value,
                                     bool active = true, int weekday = 0) {
    calendar::HolidayRule rule;
    rule.name = platform::ansi(nameUtf8);
    rule.kind = kind;
    rule.value = static_cast<std::int16_t>(value);
    rule.active = active;
    rule.weekday = static_cast<std::uint8_t>(weekday);
    return rule;
}

inline void setHolidays(calendar::Calendar& cal, std::vector<calendar::HolidayRule> rules) {
    cal.editHolidays() = std::move(rules);
    cal.header().holidayCount = static_cast<std::int16_t>(cal.holidays().size());
}

inline void setDate(calendar::Calendar& cal, int day, int month, int year) {
    cal.setCurrentDate(day, month, year);
}

inline calendar::CalendarDate currentDate(const calendar::Calendar& cal) {
    return cal.currentCalendarDate();
}

// Everything a calendar window needs, with the frame's parts faked.
struct WindowBench {
    support::FakeServices services;
    support::FakeWindowSystem windows;
    support::FakeContextHelp help;
    support::FakeFrameMenu menu;
    ui::WindowNoticePoster notices{services, windows};
    std::unique_ptr<calendar::Calendar> calendar = makeTestCalendar(services);
    ui::CalculationStart start;
    ui::CalendarWindowContext context{services, help, menu, notices, *calendar, start};
};

}  // namespace fixture
