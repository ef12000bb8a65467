/*
 * Turns button ids, keys and typed text into moves of the calendar's current date. Buttons and
 * arrow keys meet in step(), while the page keys, Home and End call the calendar directly. The
 * bool results tell the caller whether the input was handled here or, for enterDate, whether a
 * date was accepted.
 */
#include "ui/calendar/navigation.h"

#include <algorithm>
#include <string>

#include "resources/string_table.h"

namespace ui {

using platform::Key;

namespace {

enum class Unit { Day, Week, Month, Year };

// The current date one unit forward or back; a week is as long as the
// calendar's week.
void step(calendar::Calendar& calendar, Unit unit, bool forward) {
    const int sign = forward ? 1 : -1;
    switch (unit) {
        case Unit::Day:
            calendar.moveCurrentDays(sign);
            return;
        case Unit::Week:
            // The length comes from the calendar's header: with 7 weekday names a step back is -7
            // days, with 5 names it is -5.
            calendar.moveCurrentDays(sign * calendar.header().weekdayNameCount);
            return;
        case Unit::Month:
            calendar.moveCurrentMonth(forward);
            return;
        case Unit::Year:
            calendar.moveCurrentYears(sign);
            return;
    }
}

struct ButtonStep {
    int id;
    Unit unit;
    bool forward;
};

// A table rather than arithmetic on the ids, because their order is not uniform: 201 and 203 go
// forward, but 205 and 207 go back.
constexpr ButtonStep kButtonSteps[] = {
    {kIdDayBack, Unit::Day, false},     {kIdDayForward, Unit::Day, true},
    {kIdWeekBack, Unit::Week, false},   {kIdWeekForward, Unit::Week, true},
    {kIdMonthBack, Unit::Month, false}, {kIdMonthForward, Unit::Month, true},
    {kIdYearBack, Unit::Year, false},   {kIdYearForward, Unit::Year, true},
};

}  // namespace

// True means that the id was a stepping button, not that the date moved; at the end of the range
// it is still true. The change-date button 209 is not in the table and gives false.
bool navigationButton(calendar::Calendar& calendar, int id) {
    for (const ButtonStep& button : kButtonSteps) {
        if (button.id == id) {
            step(calendar, button.unit, button.forward);
            return true;
        }
    }
    return false;
}

bool navigationKey(calendar::Calendar& calendar, Key key, platform::Modifiers modifiers) {
    const bool ctrl = modifiers.control;
    switch (key) {
        case Key::Left:
        case Key::Right:
            step(calendar, ctrl ? Unit::Month : Unit::Day, key == Key::Right);
            return true;
        case Key::Up:
        case Key::Down:
            step(calendar, ctrl ? Unit::Year : Unit::Week, key == Key::Down);
            return true;
        case Key::PageUp:
            // Moves of several years bypass step(), which knows single units only.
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
    // parseDate gets the services so that it can report an invalid text itself; the caller needs
    // no message of its own.
    return calendar.parseDate(*typed, services);
}

}  // namespace ui
