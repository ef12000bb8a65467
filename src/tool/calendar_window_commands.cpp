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

namespace tool {
namespace {

void printLines(ToolContext& c, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        c.out << platform::ansiToUtf8(line) << '\n';
    }
}

constexpr std::string_view kInfoHelp =
    "Aufruf: kdwtool info DATUM\n"
    "\n"
    "Zeigt die sechs Zeilen des Kalender-Infofensters für DATUM: Wochentag und\n"
    "Feiertag, Voll- und Neumonde des Monats, Tag und Werktag im Monat und Jahr,\n"
    "Woche und Schaltjahr, julianischer Tag und julianisches Jahr.\n"
    "DATUM wird wie im Planer gelesen (1.2.1992, 1/2/92, 3.Mai 1992).\n";

constexpr std::string_view kDistanceHelp =
    "Aufruf: kdwtool distance STARTDATUM DATUM\n"
    "\n"
    "Zeigt die Zeilen des Berechnungsfensters: die beiden Daten, dann die Tage,\n"
    "Werktage und Wochen zwischen ihnen. Beide Daten werden wie im Planer gelesen\n"
    "(1.2.1992, 1/2/92, 3.Mai 1992); fehlt in DATUM das Jahr (15.4 oder 15.April),\n"
    "kommt es von STARTDATUM.\n";

constexpr std::string_view kMonthHelp =
    "Aufruf: kdwtool month MONAT JAHR\n"
    "\n"
    "Zeigt das Monatsblatt wie im Kalenderfenster: die Titelzeile, die Wochentage,\n"
    "dann die Wochen des Monats. MONAT ist 1 bis 12 oder ein Monatsname (auch\n"
    "gekürzt, z. B. mär), JAHR 1582 bis 2399.\n";

}  // namespace

int runInfo(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kInfoHelp;
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"DATUM"})) {
        return usageError(c, "info", *problem, kInfoHelp);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto day = parseToolDate(c, *cal, args[0]);
    if (!day) {
        return usageError(c, "info", badDate(args[0]), kInfoHelp);
    }
    printLines(c, calendar::informationLines(*cal, *day));
    return kExitOk;
}

int runDistance(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kDistanceHelp;
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"STARTDATUM", "DATUM"})) {
        return usageError(c, "distance", *problem, kDistanceHelp);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto start = parseToolDate(c, *cal, args[0]);
    if (!start) {
        return usageError(c, "distance", badDate(args[0]), kDistanceHelp);
    }
    const auto current = parseToolDate(c, *cal, args[1]);
    if (!current) {
        return usageError(c, "distance", badDate(args[1]), kDistanceHelp);
    }
    printLines(c, calendar::calculationLines(*cal, *start, *current));
    return kExitOk;
}

int runMonth(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kMonthHelp;
        return kExitOk;
    }
    if (const auto problem = countProblem(args, {"MONAT", "JAHR"})) {
        return usageError(c, "month", *problem, kMonthHelp);
    }
    const auto year = yearArgument(args[1]);
    if (!year) {
        return usageError(c, "month", badYear(args[1]), kMonthHelp);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto month = monthArgument(*cal, args[0]);
    if (!month || *month > cal->monthCount(*year)) {
        return usageError(c, "month", badMonth(args[0]), kMonthHelp);
    }
    printLines(c, calendar::monthSheetLines(*cal, *month, *year));
    return kExitOk;
}

}  // namespace tool
