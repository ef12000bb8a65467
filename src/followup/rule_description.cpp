/*
 * Turns a rule into display text by joining three parts: the kind with its parameters, the holiday
 * mode and the number of follow-ups left. describeRule settles the empty rule first, then kindPart
 * picks the sentence and passes holiday rules on to holidayPart. The calendar is optional
 * throughout: the helpers that need names or dates test for it and write numbers instead. Signs
 * are not shown as such but become words such as "letzten", "vor" and "nach".
 */
#include "followup/rule_description.h"

#include <cstdio>
#include <cstdlib>

#include "calendar/calendar.h"
#include "calendar/holiday_rule.h"
#include "platform/charset.h"

namespace followup {
namespace {

using calendar::Calendar;

std::string number(int value) {
    return std::to_string(value);
}
std::string absolute(int value) {
    return std::to_string(std::abs(value));
}

// Guards each weekday lookup here, as the index comes straight from the stored rule and may be
// negative or too large.
bool hasWeekdayName(const Calendar* cal, int w) {
    return cal != nullptr && w >= 0 && static_cast<std::size_t>(w) < cal->weekdayNames().size();
}

// The first two characters of the weekday's name and a full stop.
std::string shortWeekday(const Calendar* cal, int w) {
    if (!hasWeekdayName(cal, w)) {
        return "Tag" + number(w + 1);
    }
    return cal->weekdayNames()[static_cast<std::size_t>(w)].substr(0, 2) + ".";
}

// The first ten characters of the weekday's name.
std::string longWeekday(const Calendar* cal, int w, bool withStop) {
    if (!hasWeekdayName(cal, w)) {
        return "Tag" + number(w);
    }
    return cal->weekdayNames()[static_cast<std::size_t>(w)].substr(0, 10) + (withStop ? "." : "");
}

// Day v of a common year as " d. m.", in a year near the calendar's current date.
std::string dateOfDay(const Calendar* cal, int v, std::string_view noCalendar) {
    if (cal == nullptr) {
        return number(v) + std::string(noCalendar);
    }
    // The current date may lie outside the loaded range; the first year then stands in, so that
    // the steps below start from a valid year.
    int year = cal->dateOf(cal->currentDate()).year;
    if (!cal->yearInRange(year)) {
        year = cal->firstYear();
    }
    // Leap years are avoided because they shift the days after February: in the Gregorian calendar
    // day 60 is 1 March in a common year but 29 February in a leap year. The search goes forward
    // first and back at the end of the range; if neither step is possible, the leap year is kept.
    while (cal->isLeapYear(year)) {
        if (!cal->stepYear(1, year) && !cal->stepYear(-1, year)) {
            break;
        }
    }
    const calendar::CalendarDate d = cal->dateOfDayOfYear(v, year);
    char text[16];
    // The remainders keep each number to two digits, so the text fits the buffer. Single digits
    // are padded with a space: 1 March gives " 1. 3.".
    std::snprintf(text, sizeof text, "%2d.%2d.", d.day % 100, d.month % 100);
    return text;
}

std::string holidayPart(const Calendar* cal, const RecurrenceRule& rule) {
    const auto& b = rule.bytes;
    if (cal != nullptr) {
        for (const calendar::HolidayRule& holiday : cal->holidays()) {
            const auto record = calendar::encodeHolidayRecord(holiday);
            bool same = true;
            // Record bytes 5..10 lie at rule bytes 11..16. The earlier ones are left out of the
            // comparison since the rule keeps its distance in record bytes 1..2, where the
            // calendar's holiday has its fromYear. The first match supplies the name.
            for (std::size_t i = 5; i <= 10; ++i) {
                same = same && record[i] == b[6 + i];
            }
            if (same) {
                return holiday.name;
            }
        }
    }
    // With no matching holiday in the calendar, the text is built from the record itself: its kind
    // letter, a 16-bit value and, for 'W', a weekday in the last byte.
    const char kind = static_cast<char>(b[11]);
    const int v = rule.int16At(12);
    const char letter = static_cast<char>(b[0]);
    switch (kind) {
        case 'A':
        // Here v is an offset in days from the feast. For 'O', -2 gives " (2 Tage vor
        // Ostersonntag)" and 0 just "Ostersonntag".
        case 'O': {
            std::string text;
            if (v != 0) {
                text = " (" + absolute(v) + " Tage " + (v < 0 ? "vor " : "nach ");
            }
            text += kind == 'A' ? "1. Advent" : "Ostersonntag";
            if (v != 0) {
                text += ")";
            }
            return text;
        }
        // Without a calendar, v = 60 and weekday 3 give "dem ersten Tag3 ab dem 60. Tag d. J.".
        case 'W': {
            const int w = b[16];
            const std::string name = hasWeekdayName(cal, w)
                                         ? cal->weekdayNames()[static_cast<std::size_t>(w)]
                                         : "Tag" + number(w);
            return "dem ersten " + name + " ab dem " + dateOfDay(cal, v, ". Tag d. J.");
        }
        case 'D': {
            const bool known = letter == 'G' || letter == 'J' || letter == 'E';
            return (known ? "" : "chr. ") + dateOfDay(cal, v, ". Tag");
        }
        case 'F':
        case 'H':
        case 'M':
            return dateOfDay(cal, v, ". Tag");
        case 'S':
            return (letter == 'F' ? number(v) + ". " : std::string()) + "Schalttag";
        default:
            return {};
    }
}

std::string kindPart(const Calendar* cal, const RecurrenceRule& rule) {
    const int p1 = rule.p1();
    const int p2 = rule.p2();
    const int p3 = rule.p3();
    // A negative P2 counts from the end of the month. For MonthlyOnWorkingDay, P1 = 1 and P2 = -2
    // give "Jeden 1. Mon. am 2.letzten Werktag".
    const std::string last = p2 < 0 ? "letzten " : "";
    switch (static_cast<RuleKind>(rule.kind())) {
        case RuleKind::EveryNDays:
            return "Jeden " + absolute(p1) + ". Tag";
        case RuleKind::EveryNWorkingDays:
            return "Jeden " + absolute(p1) + ". Werktag";
        case RuleKind::MonthlyOnDay:
            return "Jeden " + absolute(p1) + ". Mon. am " + absolute(p2) + "." + last;
        case RuleKind::MonthlyOnWorkingDay:
            return "Jeden " + absolute(p1) + ". Mon. am " + absolute(p2) + "." + last + "Werktag";
        case RuleKind::MonthlyInWeek:
            return "Jeden " + absolute(p1) + ". Mon. i. d. " + absolute(p2) + ". " + last +
                   "Woche " + shortWeekday(cal, p3);
        case RuleKind::MonthlyOnWeekday:
            return "Jeden " + absolute(p1) + ". Mon. am " + absolute(p2) + ". " + last +
                   shortWeekday(cal, p3);
        case RuleKind::Yearly:
            return "Jedes " + number(p3) + ". Jahr am " + absolute(p1) + ". " + absolute(p2) + ".";
        case RuleKind::Weekly:
            return "Alle " + absolute(p1) + " Wochen " + longWeekday(cal, p2, true);
        case RuleKind::DateAndWeekday:
            return "Wenn " + longWeekday(cal, p2, false) + " auf den " + absolute(p1) +
                   platform::ansi(". fällt");
        case RuleKind::RelativeToHoliday: {
            // This distance is separate from the offset inside the holiday record, so a text can
            // hold both, one after the other.
            const int distance = rule.distance();
            std::string text;
            if (distance != 0) {
                text = absolute(distance) + " Tage " + (distance < 0 ? "vor " : "nach ");
            }
            return text + holidayPart(cal, rule);
        }
        case RuleKind::None:
            break;
    }
    return {};  // an unknown kind has no text of its own
}

// Takes the raw stored value, since a file may hold a mode outside the four; such a mode adds no
// text.
std::string modePart(std::int16_t mode) {
    switch (mode) {
        case 0:
            return " (exakt)";
        case -1:
            return " (Wt. vorher)";
        case 1:
            return " (Wt. danach)";
        case 2:
            return platform::ansi(" (Ft. überspringen)");
        default:
            return {};
    }
}

}  // namespace

std::string describeRule(const calendar::Calendar* calendar, const RecurrenceRule& rule) {
    // The kind alone decides: a rule with kind 0 reads as no follow-up even if other bytes are
    // set.
    if (rule.kind() == 0) {
        return "Keine Wiedervorlage";
    }
    const std::int16_t count = rule.count();
    // Weekly with P1 = 2, P2 = 0, mode 0, count 5 and no calendar gives "Alle 2 Wochen Tag0
    // (exakt)  5 Mal". An unknown kind still shows its mode and count.
    std::string text = kindPart(calendar, rule) + modePart(rule.holidayMode()) + "  " +
                       (count == -1 ? std::string(" unbegrenzt") : number(count) + " Mal");
    // Names of holidays are inserted uncut, so the limit is applied to the finished text.
    if (text.size() > kMaxDescriptionLength) {
        text.resize(kMaxDescriptionLength);
    }
    return text;
}

}  // namespace followup
