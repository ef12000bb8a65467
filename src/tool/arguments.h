// tool/arguments.h
//
// How every kdwtool command reads its arguments and says what is wrong with
// them, so that the same error is worded the same everywhere: "kdwtool
// BEFEHL: <problem naming the argument>", then the command's help, exit 2.

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "tool/tool_context.h"

namespace tool {

// True when "--help" or "-h" is among the arguments.
bool wantsHelp(const Arguments& args);

// Writes "kdwtool <command>: <problem>" and the command's usage text (or
// `usage`) to stderr; kExitUsage.
int usageError(ToolContext& c, const std::string& problem);
int usageError(ToolContext& c, const std::string& problem, std::string_view usage);

// The problem of an argument list whose length is not that of `names` (the
// placeholders of the help, e.g. {"MONAT", "JAHR"}): the first one missing, or
// the first one too many; nullopt when the count is right.
std::optional<std::string> countProblem(const Arguments& args,
                                        std::initializer_list<std::string_view> names);

// The wording of the problems every command shares.
std::string badYear(const std::string& text);    // "ungültiges Jahr X (1582 bis 2399)"
std::string badMonth(const std::string& text);   // "ungültiger Monat X (1 bis 12 ...)"
std::string badDate(const std::string& text);    // "ungültiges Datum X"
std::string badNumber(const std::string& text);  // "ungültige Nummer X"

// A year 1582..2399.
std::optional<int> yearArgument(const std::string& text);

// A month as a number 1..12 or as (part of) one of the calendar's month names
// ("mär", "September"), as a typed date names it.
std::optional<int> monthArgument(const calendar::Calendar& cal, const std::string& text);

}  // namespace tool
