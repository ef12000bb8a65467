// K1KalenderGitter: the calendar sheet window.
//
// The calendar grid window ("K1KalenderGitter", command 121): the month grid at
// the top left, the navigation buttons under it and, to the right, the list of
// the month's holidays, which follows the grid's month.

#pragma once
#include <memory>

#include "platform/forms.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_window.h"

namespace ui {

// K1KalenderGitter: the grid, the navigation buttons, "Dat&um ändern" and the
// month's holidays beside the grid.
inline constexpr int kIdHolidayList = 211;  // the month's holidays beside the grid
inline constexpr int kGridWindowHelp = 52;
const platform::FormTemplate& gridWindowForm();

class CalendarGridWindow final : public CalendarWindow {
public:
    explicit CalendarGridWindow(CalendarWindowContext& context);

    void init(platform::Controls& controls) override;
    void dateChanged(calendar::DayNumber day) override;

    [[nodiscard]] CalendarGrid& grid() const { return static_cast<CalendarGrid&>(content()); }
};

// A new window for the frame to open (commands 121, 122, 124); the frame keeps
// it until it is closed.
std::unique_ptr<CalendarGridWindow> makeCalendarGridWindow(CalendarWindowContext& context);

}  // namespace ui
