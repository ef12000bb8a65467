// kdwtool holidays, freedays and easter: the holiday figures of the loaded calendar.
#include <algorithm>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "util/messages.h"

namespace tool {
namespace {

constexpr const char* kHolidaysUsage = "holidays MONAT JAHR";
constexpr const char* kFreeDaysUsage = "freedays JAHR";
constexpr const char* kEasterUsage = "easter JAHR";

int usage(ToolContext& c, std::string_view command, const char* text, const std::string& problem) {
    return usageError(c, command, problem, "Aufruf: kdwtool " + std::string(text) + "\n");
}

}  // namespace

int runHolidays(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << "Aufruf: kdwtool " << kHolidaysUsage << "\n"
              << "Gibt die Feiertage des Monats aus, wie das Kalenderfenster sie listet:\n"
                 "eine Zeile \"TT.MM.: Name\" je Feiertag, auch die nicht aktiven.\n"
                 "MONAT ist 1 bis 12 oder ein Monatsname (auch gekürzt, z. B. mär),\n"
                 "JAHR 1582 bis 2399.\n";
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"MONAT", "JAHR"})) {
        return usage(c, "holidays", kHolidaysUsage, *problem);
    }
    const auto year = yearArgument(args[1]);
    if (!year) {
        return usage(c, "holidays", kHolidaysUsage, badYear(args[1]));
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto month = monthArgument(*cal, args[0]);
    if (!month) {
        return usage(c, "holidays", kHolidaysUsage, badMonth(args[0]));
    }
    std::vector<std::string> lines;
    if (!cal->monthHolidayList(*month, *year, lines)) {
        c.err << platform::ansiToUtf8(resources::loadString(util::kOutOfMemoryString)) << '\n';
        return kExitFailure;
    }
    for (const auto& line : lines) {
        c.out << platform::ansiToUtf8(line) << '\n';
    }
    return kExitOk;
}

int runFreeDays(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << "Aufruf: kdwtool " << kFreeDaysUsage << "\n"
              << "Gibt jeden freien Tag des Jahres aus (aktive Wochenendtage und aktive\n"
                 "Feiertage): das Datum, ein Leerzeichen und den Namen des Feiertags\n"
                 "(leer an einem Wochenendtag ohne Feiertag). JAHR 1582 bis 2399.\n";
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"JAHR"})) {
        return usage(c, "freedays", kFreeDaysUsage, *problem);
    }
    const auto year = yearArgument(args[0]);
    if (!year) {
        return usage(c, "freedays", kFreeDaysUsage, badYear(args[0]));
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const calendar::DayNumber last = calendar::dayNumberOf(31, 12, *year);
    for (calendar::DayNumber n = calendar::dayNumberOf(1, 1, *year); n <= last; ++n) {
        if (cal->isFreeDayNumber(n)) {
            c.out << calendar::dateText(n) << ' ' << platform::ansiToUtf8(cal->holidayNameOf(n))
                  << '\n';
        }
    }
    return kExitOk;
}

int runEaster(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << "Aufruf: kdwtool " << kEasterUsage << "\n"
              << "Gibt das Datum des Ostersonntags im gregorianischen Kalender aus.\n"
                 "JAHR 1582 bis 2399.\n";
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"JAHR"})) {
        return usage(c, "easter", kEasterUsage, *problem);
    }
    const auto year = yearArgument(args[0]);
    if (!year) {
        return usage(c, "easter", kEasterUsage, badYear(args[0]));
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const calendar::CalendarDate easter = cal->dateOfDayOfYear(cal->easterSunday(*year), *year);
    c.out << calendar::dateTextOf(easter.day, easter.month, easter.year) << '\n';
    return kExitOk;
}

}  // namespace tool
