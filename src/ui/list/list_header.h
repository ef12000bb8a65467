// ui/list/list_header.h
//
// The two-line strip above an appointment list, painted for the current line:
// "Wiedervorlage: " and the follow-up rule in words; then the duration of a
// timed appointment, the weekday and the day's holiday. Nothing without a
// current line. headerLines gives both texts, so tests and the painting agree.

#pragma once
#include <functional>
#include <string>
#include <utility>

#include "appointments/appointment.h"
#include "platform/forms.h"

namespace calendar {
class Calendar;
}

namespace ui {

// Line 1 and line 2 of the strip for an appointment (ANSI).
std::pair<std::string, std::string> headerLines(const calendar::Calendar& calendar,
                                                const appointments::Appointment& a);

class ListHeader final : public platform::PaintedControl {
public:
    // `current` gives the current line's appointment, or nullptr.
    ListHeader(const calendar::Calendar& calendar,
               std::function<const appointments::Appointment*()> current);

    void paint(platform::Canvas& canvas) override;
    [[nodiscard]] platform::Rect preferredSize(int textHeight) const override;
    [[nodiscard]] bool takesFocus() const override { return false; }

    // Two text lines and one pixel.
    [[nodiscard]] static int heightFor(int textHeight) { return 2 * textHeight + 1; }

private:
    const calendar::Calendar& m_calendar;
    std::function<const appointments::Appointment*()> m_current;
};

}  // namespace ui
