// ui/calendar/calendar_window_context.h
//
// What a calendar window needs of the program: the services, the main frame's
// context help and menu (for the icon switch), the way to post the calendar
// notices, the one loaded calendar and the calculation start date that all
// calculation windows share. The application owns all of them; they
// must outlive every calendar window.

#pragma once
#include "calendar/calendar.h"
#include "platform/context_help.h"
#include "platform/services.h"
#include "resources/menu_table.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

// The start date of the calculation windows, one for the whole run; 0 until the
// first calculation window sets it to the current date.
struct CalculationStart {
    calendar::DayNumber day = 0;
};

struct CalendarWindowContext {
    platform::Services& services;
    platform::ContextHelp& help;
    platform::FrameMenu& frameMenu;  // iconSwitch when minimised and restored
    CalendarNoticeSink& notices;
    calendar::Calendar& calendar;
    CalculationStart& calculationStart;
};

}  // namespace ui
