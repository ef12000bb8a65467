// ui/calendar/navigation.h
//
// How the calendar windows and the date dialog move the calendar's current date:
// the navigation buttons, the keys of the content controls and the date entry
// "Dat&um ändern". The stepping operations of the calendar refuse to leave
// 1582..2399, so the date simply stays at the ends of the range.

#pragma once
#include "calendar/calendar.h"
#include "platform/input.h"
#include "platform/services.h"

namespace ui {

// Steps the current date for button 201..208. False for any other id.
bool navigationButton(calendar::Calendar& calendar, int id);

// The keys of the grid and the text areas: arrows by day and week (with Ctrl by
// month and year), Page Up/Down by 10 years (with Ctrl by 100), Home and End to
// the ends of the range. False for a key that is not one of these; the caller
// passes it on.
bool navigationKey(calendar::Calendar& calendar, platform::Key key, platform::Modifiers modifiers);

// The date entry: asks for a new date with the current one (blanks removed) as
// the default. True when a valid date became the current date; a cancelled
// input changes nothing, an invalid one has shown "Datum ungültig!".
bool enterDate(platform::Services& services, calendar::Calendar& calendar);

}  // namespace ui
