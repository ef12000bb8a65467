/*
 * Translates between the planner's follow-up rules and RRULE text, and accepts a translation only
 * when both sides produce the same dates. Going out, candidate() writes the text for a rule;
 * coming in, ruleOfRecurrence() fills a rule from libical's parsed fields. Both ways end in
 * agree(), which expands the text through libical and the rule through followup::nextOccurrence()
 * and compares the day numbers. libical keeps its error number between calls, so it is cleared
 * before a parse and again after a failure. The hex functions stand apart and carry the rule's
 * bytes without interpreting them.
 */
#include "ical/rule_mapping.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "calendar/calendar.h"
#include "followup/next_occurrence.h"
#include "ical/libical_support.h"

namespace ical {
namespace {

using calendar::DayNumber;
using followup::RecurrenceRule;
using followup::RuleKind;

// How many dates of a rule are compared with the RRULE's before either is
// trusted for the other: enough to pass every month length, a leap day and
// the turn of several years for the kinds that have an RRULE at all.
constexpr int kComparedDates = 60;

// Indexed by the planner's weekday, 0 = Monday, with no check at the lookup: candidate() must have
// limited the value to 0..6 before.
constexpr std::array<const char*, 7> kDayNames{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// Our weekdays are 0 = Monday; libical's are 1 = Sunday.
int weekdayOfIcal(icalrecurrencetype_weekday day) {
    // Sunday (1) gives 6 % 7 = 6, Monday (2) gives 7 % 7 = 0 and Saturday (7) gives 12 % 7 = 5.
    // Without the separate case, "no weekday" would come out as a real day.
    return day == ICAL_NO_WEEKDAY ? -1 : (static_cast<int>(day) + 5) % 7;
}

// Lets a unique_ptr release libical's iterator on every way out of recurrenceDates().
struct IteratorFree {
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

// The RRULE's dates from `base` (the first is base itself when it is one), at
// most `limit` of them; none when libical cannot read the value.
std::optional<std::vector<DayNumber>> recurrenceDates(DayNumber base, std::string_view rrule,
                                                      int limit) {
    // libical wants a C string, and a string_view need not end in a zero byte.
    const std::string value(rrule);
    // An error left by an earlier call would make a good value look unreadable below.
    icalerror_clear_errno();
    icalrecurrencetype recur = icalrecurrencetype_from_string(value.c_str());
    if (recur.freq == ICAL_NO_RECURRENCE || icalerrno != ICAL_NO_ERROR) {
        icalerror_clear_errno();
        return std::nullopt;
    }
    // At noon: libical steps a DAILY rule from a DATE value not at all.
    icaltimetype start = dateValue(base);
    start.is_date = 0;
    start.hour = 12;
    start.minute = 0;
    start.second = 0;
    std::unique_ptr<icalrecur_iterator, IteratorFree> it(icalrecur_iterator_new(recur, start));
    if (!it) {
        icalerror_clear_errno();
        return std::nullopt;
    }
    std::vector<DayNumber> dates;
    for (int i = 0; i < limit; ++i) {
        // A null time means that the recurrence has ended, by its COUNT for example, so the list
        // may be shorter than the limit.
        const icaltimetype next = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(next)) {
            break;
        }
        dates.push_back(dayNumberOfValue(next));
    }
    return dates;
}

// The planner's own dates of the rule from `base`: base, then each next
// occurrence from the one before, as many as the count allows.
std::vector<DayNumber> ruleDates(const calendar::Calendar& calendar, DayNumber base,
                                 const RecurrenceRule& rule, int limit) {
    std::vector<DayNumber> dates{base};
    // A count of 3 gives four dates, base and three follow-ups; a negative count sets no end, so
    // the limit alone applies.
    const int instances = rule.count() < 0 ? limit : std::min(limit, rule.count() + 1);
    DayNumber d = base;
    while (static_cast<int>(dates.size()) < instances) {
        d = followup::nextOccurrence(calendar, d, rule);
        // Day 0 stands for no further date. The list then stays shorter than asked for, which
        // agree() notices by its size.
        if (d == 0) {
            break;
        }
        dates.push_back(d);
    }
    return dates;
}

// Both give the same dates from base, as far as they are compared. A rule
// whose planner dates end early (the calendar's range) never agrees, since
// the RRULE would go on.
bool agree(const calendar::Calendar& calendar, DayNumber base, const RecurrenceRule& rule,
           std::string_view rrule) {
    // One date more than the planner's side shows an RRULE that goes on too long: a rule with
    // count 59 has 60 dates, and only a 61st from libical tells that the RRULE does not stop
    // there.
    const auto ical = recurrenceDates(base, rrule, kComparedDates + 1);
    if (!ical) {
        return false;
    }
    const int instances =
        rule.count() < 0 ? kComparedDates : std::min(kComparedDates, rule.count() + 1);
    const std::vector<DayNumber> own = ruleDates(calendar, base, rule, instances);
    if (static_cast<int>(own.size()) != instances) {
        return false;
    }
    // Up to count 59 the whole sequence fits into the comparison and the lengths must match as
    // well. Longer and unlimited rules are compared over their first 60 dates.
    if (rule.count() >= 0 && rule.count() + 1 <= kComparedDates) {
        return *ical == own;  // the RRULE must end there too
    }
    return ical->size() >= own.size() && std::equal(own.begin(), own.end(), ical->begin());
}

// The RRULE that should give the rule's dates; agree() decides whether it does.
std::optional<std::string> candidate(DayNumber base, const RecurrenceRule& rule) {
    // A count of -1 means unlimited; anything below it has no COUNT to stand for it.
    if (rule.isNone() || rule.holidayMode() != 0 || rule.count() < -1) {
        return std::nullopt;
    }
    const int p1 = rule.p1();
    const int p2 = rule.p2();
    const int p3 = rule.p3();
    const int weekday = calendar::weekdayOf(base);
    const auto day = [](int w) { return std::string(kDayNames[static_cast<std::size_t>(w)]); };
    std::string value;
    switch (static_cast<RuleKind>(rule.kind())) {
        case RuleKind::EveryNDays:
            if (p1 < 1) {
                return std::nullopt;
            }
            value = "FREQ=DAILY;INTERVAL=" + std::to_string(p1);
            break;
        case RuleKind::Weekly:
            // The planner's list starts with base whatever its weekday, while the RRULE starts on
            // the BYDAY weekday, so the two can only match when these are the same.
            if (p1 < 1 || p2 != weekday) {
                return std::nullopt;
            }
            value = "FREQ=WEEKLY;INTERVAL=" + std::to_string(p1) + ";BYDAY=" + day(p2);
            break;
        case RuleKind::MonthlyOnDay:
            // Negative days count from the month's end. Every month has at least 28 days, so -28
            // to -1 exist in each; 0 is no day in an RRULE.
            if (p1 < 1 || p2 == 0 || p2 < -28 || p2 > 31) {
                return std::nullopt;
            }
            value = "FREQ=MONTHLY;INTERVAL=" + std::to_string(p1) + ";BYMONTHDAY=";
            // This branch takes the negative days too. Days up to 28 exist in every month and need
            // no fallback.
            if (p2 <= 28) {
                value += std::to_string(p2);
            } else {
                // The planner takes the month's last day where it is shorter.
                for (int d = 28; d <= p2; ++d) {
                    value += std::to_string(d) + (d < p2 ? "," : "");
                }
                // Day 31 becomes BYMONTHDAY=28,29,30,31;BYSETPOS=-1: of the days that exist, the
                // last is taken, so April gives the 30th and February the 28th or 29th. A plain
                // BYMONTHDAY=31 would skip those months.
                value += ";BYSETPOS=-1";
            }
            break;
        case RuleKind::MonthlyOnWeekday:
            // A fifth weekday is missing in some months, and the RRULE would skip them; the first
            // to fourth, from either end, are always there.
            if (p1 < 1 || p2 == 0 || p2 < -4 || p2 > 4 || p3 < 0 || p3 > 6) {
                return std::nullopt;
            }
            // With p1 = 1, p2 = -1 and p3 = 4 this is FREQ=MONTHLY;INTERVAL=1;BYDAY=-1FR, the last
            // Friday of each month.
            value = "FREQ=MONTHLY;INTERVAL=" + std::to_string(p1) + ";BYDAY=" + std::to_string(p2) +
                    day(p3);
            break;
        case RuleKind::DateAndWeekday:
            if (p1 < 1 || p1 > 31 || p2 < 0 || p2 > 6) {
                return std::nullopt;
            }
            // The two parts restrict each other: p1 = 13 and p2 = 4 leave only the Fridays that
            // fall on a 13th. This kind has no interval, so none is written.
            value = "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(p1) + ";BYDAY=" + day(p2);
            break;
        case RuleKind::Yearly:
            // 29 February is refused because an RRULE leaves out the years without it.
            if (p1 < 1 || p1 > 31 || p2 < 1 || p2 > 12 || (p2 == 2 && p1 >= 29)) {
                return std::nullopt;
            }
            // An interval of 0 or less is read as every year.
            value = "FREQ=YEARLY;INTERVAL=" + std::to_string(std::max(p3, 1)) +
                    ";BYMONTH=" + std::to_string(p2) + ";BYMONTHDAY=" + std::to_string(p1);
            break;
        default:
            return std::nullopt;
    }
    if (rule.count() >= 0) {
        value += ";COUNT=" + std::to_string(rule.count() + 1);
    }
    return value;
}

// libical marks the end of a BY list with ICAL_RECURRENCE_ARRAY_MAX. The lists differ in length,
// so N is deduced from the array, and a completely filled one is read to its end without a marker.
template <std::size_t N>
std::vector<short> used(const short (&values)[N]) {
    std::vector<short> out;
    for (const short v : values) {
        if (v == ICAL_RECURRENCE_ARRAY_MAX) {
            break;
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace

// Base has to be a date of the rule itself: both sequences are compared from their first entry,
// and the planner's begins with base.
std::optional<std::string> exactRecurrence(const calendar::Calendar& calendar, DayNumber base,
                                           const RecurrenceRule& rule) {
    auto value = candidate(base, rule);
    if (!value || !agree(calendar, base, rule, *value)) {
        return std::nullopt;
    }
    return value;
}

// The candidate's text is not compared, only its existence is required. The given RRULE may be
// spelled differently, say without INTERVAL=1, as long as its dates are the same.
bool ruleGivesRecurrence(const calendar::Calendar& calendar, DayNumber base,
                         const RecurrenceRule& rule, std::string_view rrule) {
    return candidate(base, rule) && agree(calendar, base, rule, rrule);
}

// Sorts the RRULE into one of the planner's kinds by the parts it has, fills missing parts from
// base, and lets the date comparison at the end decide. Any part without a place in the rule gives
// none rather than being dropped.
std::optional<RecurrenceRule> ruleOfRecurrence(const calendar::Calendar& calendar, DayNumber base,
                                               std::string_view rrule) {
    const std::string text(rrule);
    icalerror_clear_errno();
    const icalrecurrencetype r = icalrecurrencetype_from_string(text.c_str());
    if (r.freq == ICAL_NO_RECURRENCE || icalerrno != ICAL_NO_ERROR) {
        icalerror_clear_errno();
        return std::nullopt;
    }
    // UNTIL, times of day, days of the year and week numbers have no field in the rule.
    if (!icaltime_is_null_time(r.until) || r.count < 0 || r.count > 1000 || r.interval < 1 ||
        !used(r.by_second).empty() || !used(r.by_minute).empty() || !used(r.by_hour).empty() ||
        !used(r.by_year_day).empty() || !used(r.by_week_no).empty()) {
        return std::nullopt;
    }
    const std::vector<short> byDay = used(r.by_day);
    const std::vector<short> byMonthDay = used(r.by_month_day);
    const std::vector<short> byMonth = used(r.by_month);
    const std::vector<short> bySetPos = used(r.by_set_pos);
    const calendar::CalendarDate b = calendar::dateOf(base);
    RecurrenceRule rule;
    // COUNT includes the appointment, so COUNT=4 leaves 3 follow-ups; libical's 0 means that no
    // COUNT was given, which is the rule's -1.
    rule.setCount(static_cast<std::int16_t>(r.count == 0 ? -1 : r.count - 1));
    rule.setHolidayMode(followup::HolidayMode::Exact);
    // libical packs weekday and position into one number: 2TU holds Tuesday and position 2, a
    // plain TU position 0. Neither lambda checks the index, so byDay must be known to have the
    // entry.
    const auto weekdayAt = [&](std::size_t i) {
        return weekdayOfIcal(icalrecurrencetype_day_day_of_week(byDay[i]));
    };
    const auto position = [&](std::size_t i) { return icalrecurrencetype_day_position(byDay[i]); };
    const auto interval = static_cast<std::int16_t>(r.interval);
    const bool onlySetPosLast = bySetPos.size() == 1 && bySetPos[0] == -1;
    if (!bySetPos.empty() && !onlySetPosLast) {
        return std::nullopt;
    }
    switch (r.freq) {
        case ICAL_DAILY_RECURRENCE:
            if (!byDay.empty() || !byMonthDay.empty() || !byMonth.empty() || !bySetPos.empty()) {
                return std::nullopt;
            }
            rule.setKind(RuleKind::EveryNDays);
            rule.setP1(interval);
            break;
        case ICAL_WEEKLY_RECURRENCE:
            // The rule holds a single weekday, so a list such as MO,WE does not fit, nor does a
            // weekday with a position.
            if (byDay.size() > 1 || !byMonthDay.empty() || !byMonth.empty() || !bySetPos.empty() ||
                (byDay.size() == 1 && position(0) != 0)) {
                return std::nullopt;
            }
            rule.setKind(RuleKind::Weekly);
            rule.setP1(interval);
            rule.setP2(static_cast<std::int16_t>(byDay.empty() ? calendar::weekdayOf(base)
                                                               : weekdayAt(0)));
            break;
        case ICAL_MONTHLY_RECURRENCE:
            if (!byMonth.empty()) {
                return std::nullopt;
            }
            if (byDay.empty()) {
                // One day of the month, or 28..D with the last of them: D or
                // the month's last day, as the planner does for days past it.
                if (onlySetPosLast) {
                    const int last = byMonthDay.empty() ? 0 : byMonthDay.back();
                    // The list must be 28 up to its last day without a gap: 31 needs 31 - 27 = 4
                    // entries, 29 needs two. This is the form candidate() writes for days past 28.
                    if (last < 29 || last > 31 ||
                        byMonthDay.size() != static_cast<std::size_t>(last - 27)) {
                        return std::nullopt;
                    }
                    for (std::size_t i = 0; i < byMonthDay.size(); ++i) {
                        if (byMonthDay[i] != static_cast<short>(28 + i)) {
                            return std::nullopt;
                        }
                    }
                    rule.setP2(static_cast<std::int16_t>(last));
                } else if (byMonthDay.size() <= 1) {
                    // Without BYMONTHDAY the RRULE repeats on base's day. For a late day such as
                    // the 31st it skips short months where the planner takes their last day; the
                    // comparison at the end catches the difference.
                    rule.setP2(
                        static_cast<std::int16_t>(byMonthDay.empty() ? b.day : byMonthDay[0]));
                } else {
                    return std::nullopt;
                }
                rule.setKind(RuleKind::MonthlyOnDay);
                rule.setP1(interval);
            } else if (byDay.size() == 1 && byMonthDay.empty() && !onlySetPosLast &&
                       position(0) != 0) {
                // The position must not be 0 here, since a plain BYDAY=TU in a monthly RRULE means
                // every Tuesday of the month.
                rule.setKind(RuleKind::MonthlyOnWeekday);
                rule.setP1(interval);
                rule.setP2(static_cast<std::int16_t>(position(0)));
                rule.setP3(static_cast<std::int16_t>(weekdayAt(0)));
            } else if (byDay.size() == 1 && byMonthDay.size() == 1 && !onlySetPosLast &&
                       position(0) == 0 && interval == 1) {
                // The interval must be 1 because this kind has no field to keep another one.
                rule.setKind(RuleKind::DateAndWeekday);
                rule.setP1(byMonthDay[0]);
                rule.setP2(static_cast<std::int16_t>(weekdayAt(0)));
            } else {
                return std::nullopt;
            }
            break;
        case ICAL_YEARLY_RECURRENCE:
            if (!byDay.empty() || byMonth.size() > 1 || byMonthDay.size() > 1 ||
                !bySetPos.empty()) {
                return std::nullopt;
            }
            rule.setKind(RuleKind::Yearly);
            // Day and month left out of the RRULE are those of base, so a bare FREQ=YEARLY is the
            // appointment's own anniversary.
            rule.setP1(static_cast<std::int16_t>(byMonthDay.empty() ? b.day : byMonthDay[0]));
            rule.setP2(static_cast<std::int16_t>(byMonth.empty() ? b.month : byMonth[0]));
            rule.setP3(interval);
            break;
        default:
            return std::nullopt;
    }
    // A kind the planner reads as an RRULE with other dates (a day past the
    // month's end, a fifth weekday, a start off the rule) is expanded instead.
    if (!candidate(base, rule) || !agree(calendar, base, rule, rrule)) {
        return std::nullopt;
    }
    return rule;
}

// Writes the bytes in their stored order, each as two capital digits with a leading zero, so 10
// becomes 0A and the length is fixed.
std::string ruleToHex(const RecurrenceRule& rule) {
    std::string hex;
    for (const std::uint8_t b : rule.bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", b);
        hex += two;
    }
    return hex;
}

// The length is checked first, which keeps both digit lookups below in range. Small letters are
// accepted too. Whether the bytes make a meaningful rule is not examined.
std::optional<RecurrenceRule> ruleFromHex(std::string_view hex) {
    if (hex.size() != 2 * followup::kRuleSize) {
        return std::nullopt;
    }
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    RecurrenceRule rule;
    for (std::size_t i = 0; i < followup::kRuleSize; ++i) {
        const int high = digit(hex[2 * i]);
        const int low = digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The first digit is the high one: 7F gives 7 * 16 + 15 = 127.
        rule.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return rule;
}

}  // namespace ical
