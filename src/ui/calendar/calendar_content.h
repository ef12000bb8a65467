// ui/calendar/calendar_content.h
//
// The drawn content of a calendar window or of the date dialog (the month grid,
// the information text, the calculation text). It takes the navigation keys;
// when a key moved the calendar's current date, the owner hears of it through
// the date handler (and posts the date-changed notice). Keys that are not
// navigation keys are left to the owner, which passes them on.

#pragma once
#include <functional>

#include "calendar/calendar.h"
#include "platform/forms.h"

namespace ui {

class CalendarContent : public platform::PaintedControl {
public:
    using DateHandler = std::function<void(calendar::DayNumber)>;

    explicit CalendarContent(calendar::Calendar& calendar) : m_calendar(calendar) {}

    // Called with the new current date after a key or click changed it.
    void setDateHandler(DateHandler handler) { m_onDate = std::move(handler); }

    bool key(platform::Key key, platform::Modifiers modifiers) override;
    void focusChanged(bool focused) override { m_focused = focused; }
    [[nodiscard]] bool focused() const { return m_focused; }

    // The calendar was edited: forget whatever was built from it.
    virtual void forget() {}

protected:
    [[nodiscard]] calendar::Calendar& calendar() const { return m_calendar; }
    // Tells the owner when the current date differs from `before`.
    void reportIfChanged(calendar::DayNumber before);

private:
    calendar::Calendar& m_calendar;
    DateHandler m_onDate;
    bool m_focused = false;
};

}  // namespace ui
