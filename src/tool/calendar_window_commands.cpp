// kdwtool's info, distance and month: the texts of the information window, of
// the calculation window and of the month grid, made by the same functions the
// windows draw with.
#include <algorithm>
#include <string_view>

#include "calendar/calendar_figures.h"
#include "calendar/month_layout.h"
#include "platform/charset.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"

namespace tool {
namespace {

bool wantsHelp(const Arguments& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end();
}

void printLines(ToolContext& c, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        c.out << platform::ansiToUtf8(line) << '\n';
    }
}

int usage(ToolContext& c, std::string_view text) {
    c.err << text;
    return kExitUsage;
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
    "Werktage und Wochen zwischen ihnen. DATUM wird nach STARTDATUM gelesen, fehlende\n"
    "Monats- und Jahresangaben kommen von dort.\n";

constexpr std::string_view kMonthHelp =
    "Aufruf: kdwtool month MONAT JAHR\n"
    "\n"
    "Zeigt das Monatsblatt wie im Kalenderfenster: die Titelzeile, die Wochentage,\n"
    "dann die Wochen des Monats. MONAT ist 1 bis 12, JAHR 1582 bis 2399.\n";

}  // namespace

int runInfo(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kInfoHelp;
        return kExitOk;
    }
    if (args.size() != 1) {
        return usage(c, kInfoHelp);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto day = parseToolDate(c, *cal, args[0]);
    if (!day) {
        return kExitFailure;
    }
    printLines(c, calendar::informationLines(*cal, *day));
    return kExitOk;
}

int runDistance(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kDistanceHelp;
        return kExitOk;
    }
    if (args.size() != 2) {
        return usage(c, kDistanceHelp);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto start = parseToolDate(c, *cal, args[0]);
    if (!start) {
        return kExitFailure;
    }
    const auto current = parseToolDate(c, *cal, args[1]);
    if (!current) {
        return kExitFailure;
    }
    printLines(c, calendar::calculationLines(*cal, *start, *current));
    return kExitOk;
}

int runMonth(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kMonthHelp;
        return kExitOk;
    }
    if (args.size() != 2) {
        return usage(c, kMonthHelp);
    }
    const auto month = parseToolNumber(args[0], 1, 12);
    const auto year = parseToolNumber(args[1], calendar::kFirstYear, calendar::kLastYear);
    if (!month) {
        c.err << "kdwtool: Monat " << args[0] << " ungültig (1 bis 12).\n";
        return kExitUsage;
    }
    if (!year) {
        c.err << "kdwtool: Jahr " << args[1] << " ungültig (1582 bis 2399).\n";
        return kExitUsage;
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    if (*month > cal->monthCount(*year)) {
        c.err << "kdwtool: Monat " << args[0] << " ungültig (1 bis " << cal->monthCount(*year)
              << ").\n";
        return kExitUsage;
    }
    printLines(c, calendar::monthSheetLines(*cal, *month, *year));
    return kExitOk;
}

}  // namespace tool
