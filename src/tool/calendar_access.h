// tool/calendar_access.h
//
// The calendar for kdwtool commands: the file of --calendar, or D_KAL.DK3 found
// as the planner finds it (current directory, program directory, PATH). Messages
// of the load (not found, invalid, read errors) reach stderr through the
// terminal services.

#pragma once
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "tool/tool_context.h"

namespace tool {

// nullptr after the reason went to context.err; the command then exits with 1.
std::unique_ptr<calendar::Calendar> loadToolCalendar(ToolContext& context);

struct CalendarStart {
    std::unique_ptr<calendar::Calendar> calendar;  // nullptr: the command ends with `exit`
    int year = 0;                                  // the argument at `yearAt`
    int exit = kExitOk;
};

// The start every calendar command shares: the count of its arguments (`names`
// are their placeholders, e.g. {"MONAT", "JAHR"}), the year among them at
// `yearAt` (read before the calendar is loaded, so a mistyped year is said even
// without a calendar; -1: none), then the calendar.
CalendarStart startCalendarCommand(ToolContext& context, const Arguments& args,
                                   std::initializer_list<std::string_view> names, int yearAt = -1);

// A date argument read as the planner reads a typed date (parseDate), relative to
// the calendar's current date; on success it is also the calendar's current date.
// nullopt when invalid; the caller says so as a usage error (badDate).
std::optional<calendar::DayNumber> parseToolDate(ToolContext& context, calendar::Calendar& cal,
                                                 const std::string& text);

// A whole number argument (optional sign, digits only) within min..max.
std::optional<int> parseToolNumber(const std::string& text, int min, int max);

}  // namespace tool
