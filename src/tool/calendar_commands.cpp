// kdwtool holidays, freedays and easter: the holiday figures of the loaded calendar.
#include <algorithm>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "tool/tool_text.h"
#include "util/messages.h"

namespace tool {

// The 1 handed on is the position of JAHR among the arguments. A start without a calendar carries
// the exit code to return, so nothing below runs without one. A month list that cannot be built
// ends with the out-of-memory text and kExitFailure, before any line is printed.
int runHolidays(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"MONAT", "JAHR"}, 1);
    if (!start.calendar) {
        return start.exit;
    }
    const auto month = monthArgument(*start.calendar, args[0]);
    if (!month) {
        return usageError(c, badMonth(args[0]));
    }
    std::vector<std::string> lines;
    if (!start.calendar->monthHolidayList(*month, start.year, lines)) {
        c.err << toolText(util::kOutOfMemoryString) << '\n';
        return kExitFailure;
    }
    printAnsiLines(c.out, lines);
    return kExitOk;
}

int runFreeDays(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"JAHR"}, 0);
    if (!start.calendar) {
        return start.exit;
    }
    const calendar::DayNumber last = calendar::dayNumberOf(31, 12, start.year);
    // Day numbers run through the year without gaps, so counting from 1 January to 31 December
    // inclusive visits each day once, 366 of them in a leap year.
    for (calendar::DayNumber n = calendar::dayNumberOf(1, 1, start.year); n <= last; ++n) {
        if (start.calendar->isFreeDayNumber(n)) {
            c.out << calendar::dateText(n) << ' '
                  << platform::ansiToUtf8(start.calendar->holidayNameOf(n)) << '\n';
        }
    }
    return kExitOk;
}

int runEaster(ToolContext& c, const Arguments& args) {
    const auto start = startCalendarCommand(c, args, {"JAHR"}, 0);
    if (!start.calendar) {
        return start.exit;
    }
    const calendar::Calendar& cal = *start.calendar;
    // easterSunday yields a day of the year, so the year has to be given again to turn it into a
    // date.
    const calendar::CalendarDate easter =
        cal.dateOfDayOfYear(cal.easterSunday(start.year), start.year);
    c.out << calendar::dateTextOf(easter.day, easter.month, easter.year) << '\n';
    return kExitOk;
}

}  // namespace tool
