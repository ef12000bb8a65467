// kdwtool's info, distance and month: the texts of the information window, of
// the calculation window and of the month grid, made by the same functions the
// windows draw with.
#include <algorithm>
#include <string_view>

#include "calendar/calendar_figures.h"
#include "calendar/month_layout.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "tool/tool_text.h"

namespace tool {
namespace {

void printLines(ToolContext& c, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        c.out << platform::ansiToUtf8(line) << '\n';
    }
}

// Each of these commands' help follows an argument problem too.
CalendarCommand windowCommand(std::string_view name, int help,
                              std::initializer_list<std::string_view> arguments, int yearAt = -1) {
    return {name, toolText(help), toolText(help), arguments, yearAt};
}

}  // namespace

int runInfo(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, windowCommand("info", 4851, {"DATUM"}));
    if (!start.calendar) {
        return start.exit;
    }
    const auto day = parseToolDate(c, *start.calendar, args[0]);
    if (!day) {
        return usageError(c, "info", badDate(args[0]), toolText(4851));
    }
    printLines(c, calendar::informationLines(*start.calendar, *day));
    return kExitOk;
}

int runDistance(ToolContext& c, const Arguments& args) {
    const auto start =
        startCalendarCommand(c, args, windowCommand("distance", 4852, {"STARTDATUM", "DATUM"}));
    if (!start.calendar) {
        return start.exit;
    }
    const auto first = parseToolDate(c, *start.calendar, args[0]);
    if (!first) {
        return usageError(c, "distance", badDate(args[0]), toolText(4852));
    }
    const auto current = parseToolDate(c, *start.calendar, args[1]);
    if (!current) {
        return usageError(c, "distance", badDate(args[1]), toolText(4852));
    }
    printLines(c, calendar::calculationLines(*start.calendar, *first, *current));
    return kExitOk;
}

int runMonth(ToolContext& c, const Arguments& args) {
    const auto start =
        startCalendarCommand(c, args, windowCommand("month", 4853, {"MONAT", "JAHR"}, 1));
    if (!start.calendar) {
        return start.exit;
    }
    const auto month = monthArgument(*start.calendar, args[0]);
    if (!month || *month > start.calendar->monthCount(start.year)) {
        return usageError(c, "month", badMonth(args[0]), toolText(4853));
    }
    printLines(c, calendar::monthSheetLines(*start.calendar, *month, start.year));
    return kExitOk;
}

}  // namespace tool
