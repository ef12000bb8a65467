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
#include "tool/tool_text.h"

namespace tool {
namespace {

// The defaults stand for options not given. `kind` starts at -1, below the 0 to 10 that --kind
// accepts, so a missing kind can be told from kind 0. `given` is needed because 0 is a legal value
// for --p1 to --p3.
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
    // Indexed by kind: kind 4 gives 2, so it needs --p1 and --p2 and refuses --p3. A new kind
    // needs an entry here, a wider range test below and a wider range for --kind.
    constexpr int kCounts[] = {0, 1, 1, 2, 2, 3, 3, 3, 2, 2, 0};
    return kind >= 0 && kind <= 10 ? kCounts[kind] : 0;
}

// Reads the options into `o`; the problem with them, nullopt when there is none.
std::optional<std::string> parseOptions(const Arguments& args, Options& o) {
    struct NumberOption {
        const char* name;
        int* target;
        int min;
        int max;
    };
    // The targets point into `o`, so a value lands there as soon as it is read. The ranges of --p1
    // to --p3 are those of a signed 16-bit number, which lets runRule narrow them without loss.
    const NumberOption numbers[] = {
        {"--kind", &o.kind, 0, 10},           {"--p1", &o.p1, -32768, 32767},
        {"--p2", &o.p2, -32768, 32767},       {"--p3", &o.p3, -32768, 32767},
        {"--distance", &o.distance, -99, 99}, {"--mode", &o.mode, -1, 2},
        {"--count", &o.count, -1, 999},       {"--times", &o.times, 1, 1000},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options come in pairs of name and value, so a name at the end is refused before it is
        // even looked up.
        if (i + 1 >= args.size()) {
            return toolText(4871, {a});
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
                    return toolText(4872, {a, value, n.min, n.max});
                }
                *n.target = *v;
                known = true;
                // The target's address tells whether the option was one of the three parameters:
                // --p2 points to o.p2, which matches at k = 1 and sets given[1].
                const int* const parameters[] = {&o.p1, &o.p2, &o.p3};
                for (int k = 0; k < 3; ++k) {
                    if (n.target == parameters[k]) {
                        o.given[k] = true;
                    }
                }
            }
        }
        if (!known) {
            return toolText(4838, {a});
        }
    }
    if (o.kind < 0) {
        return toolText(4831, {"--kind"});
    }
    if (!o.from) {
        return toolText(4831, {"--from"});
    }
    // A parameter the kind does not have, or one it needs and did not get, would
    // describe another rule than the user meant ("Jeden 0. Tag").
    for (int k = 0; k < 3; ++k) {
        const std::string name = "--p" + std::to_string(k + 1);
        if (o.given[k] && k >= parameterCount(o.kind)) {
            return toolText(4873, {name, o.kind});
        }
        if (!o.given[k] && k < parameterCount(o.kind)) {
            return toolText(4874, {name, o.kind});
        }
    }
    // Refuses both mismatches, a holiday rule without --holiday and --holiday with another kind.
    // After this, runRule can read *options.holiday for a holiday rule without testing it.
    const bool relative = o.kind == static_cast<int>(followup::RuleKind::RelativeToHoliday);
    if (relative != o.holiday.has_value()) {
        return toolText(4875);
    }
    return std::nullopt;
}

// The match is exact, letter case included, and the first holiday of that name wins; nullptr when
// there is none. The name is converted first because the calendar's names are ANSI, where an
// umlaut is one byte instead of the two of UTF-8.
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
    Options options;
    if (const auto problem = parseOptions(args, options)) {
        return usageError(c, *problem);
    }
    std::unique_ptr<calendar::Calendar> cal = loadToolCalendar(c);
    if (!cal) {
        return kExitFailure;
    }
    // Read only after the calendar is loaded, which parseToolDate needs. parseOptions has made
    // sure that --from is there.
    const std::optional<calendar::DayNumber> from = parseToolDate(c, *cal, *options.from);
    if (!from) {
        return usageError(c, badDate(*options.from));
    }

    followup::RecurrenceRule rule;
    rule.setKindValue(static_cast<std::uint8_t>(options.kind));
    rule.setCount(static_cast<std::int16_t>(options.count));
    rule.setHolidayModeValue(static_cast<std::int16_t>(options.mode));
    const auto kind = static_cast<followup::RuleKind>(options.kind);
    if (kind == followup::RuleKind::RelativeToHoliday) {
        const calendar::HolidayRule* holiday = findHoliday(*cal, *options.holiday);
        if (holiday == nullptr) {
            c.err << toolText(4876, {*options.holiday}) << '\n';
            return kExitFailure;
        }
        // The rule carries the holiday as an encoded record, not as the name the user typed.
        rule.setHolidayRecord(calendar::encodeHolidayRecord(*holiday));
        rule.setDistance(static_cast<std::int16_t>(options.distance));
    } else {
        rule.setP1(static_cast<std::int16_t>(options.p1));
        rule.setP2(static_cast<std::int16_t>(options.p2));
        rule.setP3(static_cast<std::int16_t>(options.p3));
    }
    // The rule remembers the calendar it was made with where the calendar matters.
    if (kind == followup::RuleKind::EveryNDays || kind == followup::RuleKind::EveryNWorkingDays ||
        kind == followup::RuleKind::RelativeToHoliday) {
        rule.setCalendarLetter(static_cast<std::uint8_t>(cal->typeLetter()));
    }

    c.out << platform::ansiToUtf8(followup::describeRule(cal.get(), rule)) << '\n';
    calendar::DayNumber d = *from;
    for (int i = 0; i < options.times; ++i) {
        // The search starts from --from and goes on from each date found, so `d` must carry over
        // between rounds. A 0 means there is no further date and ends the list early, still with
        // kExitOk.
        d = followup::nextOccurrence(*cal, d, rule);
        if (d == 0) {
            break;
        }
        c.out << platform::ansiToUtf8(followup::previewLine(*cal, d)) << '\n';
    }
    return kExitOk;
}

}  // namespace tool
