// kdwtool rule: describes a follow-up rule and lists its next dates on the loaded
// calendar, each line as the planner's preview shows it.
#include <optional>

#include "calendar/calendar.h"
#include "followup/next_occurrence.h"
#include "followup/preview_line.h"
#include "followup/recurrence_rule.h"
#include "followup/rule_description.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"

namespace tool {
namespace {

constexpr const char* kHelp =
    "Aufruf: kdwtool rule --kind K [--p1 N] [--p2 N] [--p3 N]\n"
    "                     [--holiday NAME --distance D] [--mode 0|-1|1|2]\n"
    "                     [--count C] --from DATUM [--times N]\n"
    "\n"
    "Beschreibt eine Wiedervorlage-Regel und zeigt ihre nächsten Termine ab DATUM,\n"
    "einen je Zeile, wie die Vorschau des Planers.\n"
    "\n"
    "  --kind K       Art der Regel: 0 keine, 1 alle n Tage, 2 alle n Werktage,\n"
    "                 3 monatlich am Tag, 4 monatlich am Werktag, 5 monatlich in der\n"
    "                 Woche, 6 monatlich am Wochentag, 7 jährlich, 8 wöchentlich,\n"
    "                 9 Datum und Wochentag, 10 Abstand zu einem Feiertag\n"
    "  --p1/--p2/--p3 die Werte der Regel, je nach Art (Wochentag 0 = Montag ...,\n"
    "                 ein negativer Tag, Werktag oder eine negative Woche zählt vom\n"
    "                 Monatsende):\n"
    "                 1: --p1 Abstand in Tagen     2: --p1 Abstand in Werktagen\n"
    "                 3: --p1 Monate, --p2 Tag     4: --p1 Monate, --p2 Werktag\n"
    "                 5: --p1 Monate, --p2 Woche, --p3 Wochentag\n"
    "                 6: --p1 Monate, --p2 n-ter Wochentag, --p3 Wochentag\n"
    "                 7: --p1 Tag, --p2 Monat, --p3 Jahre\n"
    "                 8: --p1 Wochen, --p2 Wochentag\n"
    "                 9: --p1 Tag, --p2 Wochentag\n"
    "                 0 und 10: keine\n"
    "  --holiday NAME Feiertag des Kalenders (nur Art 10)\n"
    "  --distance D   Tage vom Feiertag, -99 bis 99 (nur Art 10; Vorgabe 0)\n"
    "  --mode M       freie Tage: 0 anzeigen, -1 Werktag davor, 1 Werktag danach,\n"
    "                 2 überspringen (Vorgabe 0)\n"
    "  --count C      verbleibende Wiedervorlagen 0 bis 999, -1 unbegrenzt (Vorgabe -1)\n"
    "  --from DATUM   Ausgangsdatum, z. B. 3.1.2025\n"
    "  --times N      höchstens so viele Termine, 1 bis 1000 (Vorgabe 10)\n";

struct Options {
    int kind = -1;
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
    std::optional<std::string> holiday;
    int distance = 0;
    int mode = 0;
    int count = -1;
    std::optional<std::string> from;
    int times = 10;
    bool given[3] = {false, false, false};  // --p1, --p2, --p3
};

// How many of --p1, --p2, --p3 a kind has (each of them it needs).
int parameterCount(int kind) {
    constexpr int kCounts[] = {0, 1, 1, 2, 2, 3, 3, 3, 2, 2, 0};
    return kind >= 0 && kind <= 10 ? kCounts[kind] : 0;
}

int usage(ToolContext& c, const std::string& problem) {
    return usageError(c, "rule", problem, kHelp);
}

// Reads the options; nullopt after the usage text went to stderr (code in `exit`).
std::optional<Options> parseOptions(ToolContext& c, const Arguments& args, int& exit) {
    Options o;
    struct NumberOption {
        const char* name;
        int* target;
        int min;
        int max;
    };
    const NumberOption numbers[] = {
        {"--kind", &o.kind, 0, 10},           {"--p1", &o.p1, -32768, 32767},
        {"--p2", &o.p2, -32768, 32767},       {"--p3", &o.p3, -32768, 32767},
        {"--distance", &o.distance, -99, 99}, {"--mode", &o.mode, -1, 2},
        {"--count", &o.count, -1, 999},       {"--times", &o.times, 1, 1000},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            exit = usage(c, "unbekannte Option oder fehlender Wert: " + a);
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (a == "--holiday") {
            o.holiday = value;
            continue;
        }
        if (a == "--from") {
            o.from = value;
            continue;
        }
        bool known = false;
        for (const auto& n : numbers) {
            if (a == n.name) {
                const std::optional<int> v = parseToolNumber(value, n.min, n.max);
                if (!v) {
                    exit =
                        usage(c, "ungültiger Wert für " + a + ": " + value + " (erlaubt " +
                                     std::to_string(n.min) + " bis " + std::to_string(n.max) + ")");
                    return std::nullopt;
                }
                *n.target = *v;
                known = true;
                const int* const parameters[] = {&o.p1, &o.p2, &o.p3};
                for (int k = 0; k < 3; ++k) {
                    if (n.target == parameters[k]) {
                        o.given[k] = true;
                    }
                }
            }
        }
        if (!known) {
            exit = usage(c, "unbekannte Option " + a);
            return std::nullopt;
        }
    }
    if (o.kind < 0) {
        exit = usage(c, "--kind fehlt");
        return std::nullopt;
    }
    if (!o.from) {
        exit = usage(c, "--from fehlt");
        return std::nullopt;
    }
    // A parameter the kind does not have, or one it needs and did not get, would
    // describe another rule than the user meant ("Jeden 0. Tag").
    for (int k = 0; k < 3; ++k) {
        const std::string name = "--p" + std::to_string(k + 1);
        if (o.given[k] && k >= parameterCount(o.kind)) {
            exit = usage(c, name + " gehört nicht zu --kind " + std::to_string(o.kind));
            return std::nullopt;
        }
        if (!o.given[k] && k < parameterCount(o.kind)) {
            exit = usage(c, name + " fehlt (--kind " + std::to_string(o.kind) + ")");
            return std::nullopt;
        }
    }
    const bool relative = o.kind == static_cast<int>(followup::RuleKind::RelativeToHoliday);
    if (relative != o.holiday.has_value()) {
        exit = usage(c, "--holiday gehört zu --kind 10 und nur dorthin");
        return std::nullopt;
    }
    return o;
}

const calendar::HolidayRule* findHoliday(const calendar::Calendar& cal, const std::string& name) {
    const std::string wanted = platform::utf8ToAnsi(name);
    for (const calendar::HolidayRule& h : cal.holidays()) {
        if (h.name == wanted) {
            return &h;
        }
    }
    return nullptr;
}

}  // namespace

int runRule(ToolContext& c, const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            c.out << kHelp;
            return kExitOk;
        }
    }
    int exit = kExitUsage;
    const std::optional<Options> o = parseOptions(c, args, exit);
    if (!o) {
        return exit;
    }
    std::unique_ptr<calendar::Calendar> cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    const std::optional<calendar::DayNumber> from = parseToolDate(c, *cal, *o->from);
    if (!from) {
        return usage(c, badDate(*o->from));
    }

    followup::RecurrenceRule rule;
    rule.setKindValue(static_cast<std::uint8_t>(o->kind));
    rule.setCount(static_cast<std::int16_t>(o->count));
    rule.setHolidayModeValue(static_cast<std::int16_t>(o->mode));
    const auto kind = static_cast<followup::RuleKind>(o->kind);
    if (kind == followup::RuleKind::RelativeToHoliday) {
        const calendar::HolidayRule* holiday = findHoliday(*cal, *o->holiday);
        if (holiday == nullptr) {
            c.err << "kdwtool rule: der Kalender hat keinen Feiertag " << *o->holiday << '\n';
            return kExitFailure;
        }
        rule.setHolidayRecord(calendar::encodeHolidayRecord(*holiday));
        rule.setDistance(static_cast<std::int16_t>(o->distance));
    } else {
        rule.setP1(static_cast<std::int16_t>(o->p1));
        rule.setP2(static_cast<std::int16_t>(o->p2));
        rule.setP3(static_cast<std::int16_t>(o->p3));
    }
    // The rule remembers the calendar it was made with where the calendar matters.
    if (kind == followup::RuleKind::EveryNDays || kind == followup::RuleKind::EveryNWorkingDays ||
        kind == followup::RuleKind::RelativeToHoliday) {
        rule.setCalendarLetter(static_cast<std::uint8_t>(cal->typeLetter()));
    }

    c.out << platform::ansiToUtf8(followup::describeRule(cal.get(), rule)) << '\n';
    calendar::DayNumber d = *from;
    for (int i = 0; i < o->times; ++i) {
        d = followup::nextOccurrence(*cal, d, rule);
        if (d == 0) {
            break;
        }
        c.out << platform::ansiToUtf8(followup::previewLine(*cal, d)) << '\n';
    }
    return kExitOk;
}

}  // namespace tool
