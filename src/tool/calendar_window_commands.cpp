// kdwtool's info, distance and month: the texts of the information window, of
// the calculation window and of the month grid, made by the same functions the
// windows draw with.
#include <algorithm>
#include <string_view>

#include "calendar/calendar_figures.h"
#include "calendar/month_layout.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "tool/tool_text.h"

namespace tool {

// The date is read against the loaded calendar, so the calendar must come first. A text that is no
// date ends as a usage error that quotes it.
int runInfo(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"DATUM"});
    if (!start.calendar) {
        return start.exit;
    }
    const auto day = parseToolDate(c, *start.calendar, args[0]);
    if (!day) {
        return usageError(c, badDate(args[0]));
    }
    printAnsiLines(c.out, calendar::informationLines(*start.calendar, *day));
    return kExitOk;
}

// Each date is checked right after it is read and before anything is printed, so with two bad
// dates the message quotes STARTDATUM.
int runDistance(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"STARTDATUM", "DATUM"});
    if (!start.calendar) {
        return start.exit;
    }
    const auto first = parseToolDate(c, *start.calendar, args[0]);
    if (!first) {
        return usageError(c, badDate(args[0]));
    }
    const auto current = parseToolDate(c, *start.calendar, args[1]);
    if (!current) {
        return usageError(c, badDate(args[1]));
    }
    printAnsiLines(c.out, calendar::calculationLines(*start.calendar, *first, *current));
    return kExitOk;
}

int runMonth(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"MONAT", "JAHR"}, 1);
    if (!start.calendar) {
        return start.exit;
    }
    const auto month = monthArgument(*start.calendar, args[0]);
    // The number of months depends on the calendar and the year, so a month that monthArgument
    // accepts can still be too high: 13 is refused in a year of 12 months. The empty case must be
    // tested first, since *month may not be read then.
    if (!month || *month > start.calendar->monthCount(start.year)) {
        return usageError(c, badMonth(args[0]));
    }
    printAnsiLines(c.out, calendar::monthSheetLines(*start.calendar, *month, start.year));
    return kExitOk;
}

}  // namespace tool
