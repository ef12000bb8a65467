/*
 * Builds the month grid window on CalendarWindow, with a CalendarGrid as content and a list box of
 * the month's holidays beside it. Whenever the grid rebuilds its layout it passes the holiday
 * texts to a handler that refills the list. Opening the window and each date notice outside the
 * minimised state ask for that layout at once, without waiting for a paint.
 */
#include "ui/calendar/calendar_grid_window.h"

#include <array>

#include "ui/calendar/navigation.h"
#include "ui/form_controls.h"

namespace ui {
namespace {

constexpr auto kGridWindowControls =
    withNavigation(ControlSpec{kIdGrid, ControlKind::Painted, "", 0, 0, 1, 2},
                   std::array{kChangeDateFullRow,
                              ControlSpec{kIdHolidayList, ControlKind::ListBox, "", 0, 2, 6, 1}});

}  // namespace

const platform::FormTemplate& gridWindowForm() {
    static const platform::FormTemplate form{"K1KalenderGitter", "", kGridWindowHelp,
                                             kGridWindowControls};
    return form;
}

CalendarGridWindow::CalendarGridWindow(CalendarWindowContext& context)
    : CalendarWindow(context, gridWindowForm(), "KALICON", "K)", kIdGrid,
                     std::make_unique<CalendarGrid>(context.calendar)) {
    // controls() is null before init and after closing; texts arriving then are dropped.
    grid().setHolidayListHandler([this](const std::vector<std::string>& texts) {
        if (platform::Controls* list = controls()) {
            list->clearItems(kIdHolidayList);
            for (const auto& text : texts) {
                list->addItem(kIdHolidayList, text);
            }
        }
    });
}

void CalendarGridWindow::init(platform::Controls& controls) {
    CalendarWindow::init(controls);
    // Must follow the base init, which stores the controls: otherwise the handler would skip the
    // list, and it would stay empty until the next rebuild.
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
