#include "ui/calendar/calendar_grid_window.h"

#include "ui/calendar/calendar_forms.h"

namespace ui {

namespace ids = ui::calendar_forms;

CalendarGridWindow::CalendarGridWindow(CalendarWindowContext& context)
    : CalendarWindow(context, ids::gridWindowForm(), "KALICON", "K)", ids::kIdGrid,
                     std::make_unique<CalendarGrid>(context.calendar)) {
    grid().setHolidayListHandler([this](const std::vector<std::string>& texts) {
        if (platform::Controls* list = controls()) {
            list->clearItems(ids::kIdHolidayList);
            for (const auto& text : texts) {
                list->addItem(ids::kIdHolidayList, text);
            }
        }
    });
}

void CalendarGridWindow::init(platform::Controls& controls) {
    CalendarWindow::init(controls);
    grid().ensureLayout();
}

void CalendarGridWindow::dateChanged(calendar::DayNumber day) {
    CalendarWindow::dateChanged(day);
    // The list follows the month even before the grid is painted again.
    if (!isMinimised()) {
        grid().ensureLayout();
    }
}

std::unique_ptr<CalendarGridWindow> makeCalendarGridWindow(CalendarWindowContext& context) {
    return std::make_unique<CalendarGridWindow>(context);
}

}  // namespace ui
