// kdwtool holidays, freedays and easter: the holiday figures of the loaded calendar.
#include <algorithm>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "util/messages.h"

namespace tool {
namespace {

bool wantsHelp(const Arguments& args) {
    return std::find(args.begin(), args.end(), "--help") != args.end();
}

int usage(ToolContext& c, const char* text) {
    c.err << "Aufruf: kdwtool " << text << '\n';
    return kExitUsage;
}

std::optional<int> yearArgument(const std::string& text) {
    return parseToolNumber(text, calendar::kFirstYear, calendar::kLastYear);
}

// A month as a number 1..12 or as (part of) one of the calendar's month names,
// as a typed date names it.
std::optional<int> monthArgument(const calendar::Calendar& cal, const std::string& text) {
    if (const auto n = parseToolNumber(text, 1, cal.monthCount(0))) {
        return n;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const auto upper = [](std::string s) {
        for (char& ch : s) {
            if (ch >= 'a' && ch <= 'z') {
                ch = static_cast<char>(ch - 'a' + 'A');
            }
        }
        return s;
    };
    const std::string word = upper(platform::utf8ToAnsi(text));
    for (int m = 1; m <= cal.monthCount(0); ++m) {
        if (upper(cal.monthName(m)).find(word) != std::string::npos) {
            return m;
        }
    }
    return std::nullopt;
}

constexpr const char* kHolidaysUsage = "holidays MONAT JAHR";
constexpr const char* kFreeDaysUsage = "freedays JAHR";
constexpr const char* kEasterUsage = "easter JAHR";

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
    if (args.size() != 2) {
        return usage(c, kHolidaysUsage);
    }
    const auto year = yearArgument(args[1]);
    if (!year) {
        c.err << "kdwtool: ungültiges Jahr " << args[1] << " (1582 bis 2399)\n";
        return usage(c, kHolidaysUsage);
    }
    const auto cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const auto month = monthArgument(*cal, args[0]);
    if (!month) {
        c.err << "kdwtool: ungültiger Monat " << args[0] << '\n';
        return usage(c, kHolidaysUsage);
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
    if (args.size() != 1) {
        return usage(c, kFreeDaysUsage);
    }
    const auto year = yearArgument(args[0]);
    if (!year) {
        c.err << "kdwtool: ungültiges Jahr " << args[0] << " (1582 bis 2399)\n";
        return usage(c, kFreeDaysUsage);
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
    if (args.size() != 1) {
        return usage(c, kEasterUsage);
    }
    const auto year = yearArgument(args[0]);
    if (!year) {
        c.err << "kdwtool: ungültiges Jahr " << args[0] << " (1582 bis 2399)\n";
        return usage(c, kEasterUsage);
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
