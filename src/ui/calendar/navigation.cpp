#include "ui/calendar/navigation.h"

#include <algorithm>
#include <string>

#include "resources/string_table.h"

namespace ui {

using platform::Key;

bool navigationButton(calendar::Calendar& calendar, int id) {
    const int week = calendar.header().weekdayNameCount;
    switch (id) {
        case kIdDayBack:
            calendar.moveCurrentDays(-1);
            return true;
        case kIdDayForward:
            calendar.moveCurrentDays(1);
            return true;
        case kIdWeekBack:
            calendar.moveCurrentDays(-week);
            return true;
        case kIdWeekForward:
            calendar.moveCurrentDays(week);
            return true;
        case kIdMonthBack:
            calendar.moveCurrentMonth(false);
            return true;
        case kIdMonthForward:
            calendar.moveCurrentMonth(true);
            return true;
        case kIdYearBack:
            calendar.moveCurrentYears(-1);
            return true;
        case kIdYearForward:
            calendar.moveCurrentYears(1);
            return true;
        default:
            return false;
    }
}

bool navigationKey(calendar::Calendar& calendar, Key key, platform::Modifiers modifiers) {
    const bool ctrl = modifiers.control;
    const int week = calendar.header().weekdayNameCount;
    switch (key) {
        case Key::Left:
            ctrl ? calendar.moveCurrentMonth(false) : calendar.moveCurrentDays(-1);
            return true;
        case Key::Right:
            ctrl ? calendar.moveCurrentMonth(true) : calendar.moveCurrentDays(1);
            return true;
        case Key::Up:
            ctrl ? calendar.moveCurrentYears(-1) : calendar.moveCurrentDays(-week);
            return true;
        case Key::Down:
            ctrl ? calendar.moveCurrentYears(1) : calendar.moveCurrentDays(week);
            return true;
        case Key::PageUp:
            calendar.moveCurrentYears(ctrl ? -100 : -10);
            return true;
        case Key::PageDown:
            calendar.moveCurrentYears(ctrl ? 100 : 10);
            return true;
        case Key::Home:
            calendar.setCurrentDayNumber(calendar.firstDayNumber());
            return true;
        case Key::End:
            calendar.setCurrentDayNumber(calendar.lastDayNumber());
            return true;
        default:
            return false;
    }
}

bool enterDate(platform::Services& services, calendar::Calendar& calendar) {
    std::string proposal = calendar.currentDateText();
    std::erase(proposal, ' ');
    // The proposal is at most 11 characters, but a typed date may be longer
    // ("15. September 2025"): the field takes what parseDate can read.
    const auto typed = services.inputText(resources::loadString(37), resources::loadString(38),
                                          proposal, kTypedDateLimit);
    if (!typed) {
        return false;
    }
    return calendar.parseDate(*typed, services);
}

}  // namespace ui
