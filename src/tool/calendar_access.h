// tool/calendar_access.h
//
// The calendar for kdwtool commands: the file of --calendar, or D_KAL.DK3 found
// as the planner finds it (current directory, program directory, PATH). Messages
// of the load (not found, invalid, read errors) reach stderr through the
// terminal services.

#pragma once
#include <memory>
#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "tool/tool_context.h"

namespace tool {

// nullptr after the reason went to context.err; the command then exits with 1.
std::unique_ptr<calendar::Calendar> loadToolCalendar(ToolContext& context);

// A date argument read as the planner reads a typed date (parseDate), relative to
// the calendar's current date; on success it is also the calendar's current date.
// nullopt when invalid; the caller says so as a usage error (badDate).
std::optional<calendar::DayNumber> parseToolDate(ToolContext& context, calendar::Calendar& cal,
                                                 const std::string& text);

// A whole number argument (optional sign, digits only) within min..max.
std::optional<int> parseToolNumber(const std::string& text, int min, int max);

}  // namespace tool
