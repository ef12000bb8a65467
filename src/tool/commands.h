// tool/commands.h
//
// The kdwtool commands. Each takes the arguments after its name and returns the
// exit code.

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tool/tool_context.h"

namespace tool {

// kdwtool answers "--help" among a command's arguments with the command's
// help and does not run it.
struct Command {
    std::string_view name;
    int summary;  // the string of its line in kdwtool --help
    int usage;    // the string that follows a problem with its arguments and begins its help
    int details;  // the string that completes its help; 0: none
    int (*run)(ToolContext&, const Arguments&);
};

// Calendar (read-only).
int runInfo(ToolContext&, const Arguments&);
int runDistance(ToolContext&, const Arguments&);
int runHolidays(ToolContext&, const Arguments&);
int runFreeDays(ToolContext&, const Arguments&);
int runEaster(ToolContext&, const Arguments&);
int runMonth(ToolContext&, const Arguments&);
// Follow-up rules.
int runRule(ToolContext&, const Arguments&);
// Appointment book.
int runList(ToolContext&, const Arguments&);
int runPrint(ToolContext&, const Arguments&);
int runSearch(ToolContext&, const Arguments&);
int runImport(ToolContext&, const Arguments&);
int runExport(ToolContext&, const Arguments&);
// The iCalendar form of import (a file name ending in ".ics").
bool isCalendarFileName(const std::string& name);
int runIcalImport(ToolContext& c, const std::string& file, int department, int area,
                  const std::optional<std::string>& until);
int runCheck(ToolContext&, const Arguments&);
int runPack(ToolContext&, const Arguments&);
int runRebuild(ToolContext&, const Arguments&);
// The planning run.
int runPlan(ToolContext&, const Arguments&);

}  // namespace tool
