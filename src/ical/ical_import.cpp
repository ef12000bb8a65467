/*
 * Turns the VEVENTs of an iCalendar text into planner appointments, with a message or a count for
 * an event that cannot be taken. readCalendar vets the raw text before libical parses it, then
 * readComponents walks the tree and notes moved instances before the first event is read.
 * EventReader::read fills the per-event state (title, length, template appointment) that
 * addOccurrence and push draw on. A recurrence either becomes one appointment carrying a rule or
 * is expanded date by date. Problems travel up as string numbers to read, which drops the event's
 * partial result and words the message.
 */
#include "ical/ical_import.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <set>

#include "calendar/calendar.h"
#include "followup/recurrence_rule.h"
#include "ical/libical_support.h"
#include "ical/rule_mapping.h"
#include "platform/charset.h"
#include "resources/string_table.h"

namespace ical {
namespace {

using appointments::Appointment;
using calendar::DayNumber;

// These numbers double as return codes of addOccurrence, readRecurring and expand, where 0 means
// success. They must stay positive, because the date collector in expand uses -1 for a date past
// the end.
constexpr int kNotCalendarString = 4600;
constexpr int kCutString = 4601;
constexpr int kZeroByteString = 4602;
constexpr int kFaultyString = 4603;
constexpr int kOutOfRangeString = 4604;
constexpr int kTooLongString = 4605;
constexpr int kTooManyString = 4606;
constexpr int kBadRuleString = 4607;
constexpr int kNoTitleString = 4608;

// Local days count as exactly 86400 seconds. That holds because Wall is built from date and clock,
// not from elapsed time, so changes of summer time do not shift it.
constexpr std::int64_t kDay = 86400;
// lengthOf caps whole-day lengths at one more than this, so that addOccurrence can still tell a
// too long event from one of exactly 366 days.
constexpr int kMaxDays = 366;
// Dates of a recurrence looked at before it counts as too many (each may be
// left out by an EXDATE or lie before the first one wanted).
constexpr int kMaxSteps = 100000;

// A moment in local wall-clock time: day number * 86400 + second of the day.
using Wall = std::int64_t;

// The cast to unsigned char is needed: tolower is undefined for negative values, and bytes above
// 0x7F are negative where char is signed.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The last line of the file, its folds undone: a file cut short ends
// elsewhere, and libical then gives what it read so far as if it were whole.
bool endsWithCalendarEnd(std::string_view text) {
    // Blank lines and trailing spaces after the last line do not count, so "END:VCALENDAR"
    // followed by several line breaks still passes.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n' || text[end - 1] == ' ' ||
                       text[end - 1] == '\t')) {
        --end;
    }
    const std::size_t start = text.find_last_of("\r\n", end == 0 ? 0 : end - 1);
    const std::string_view last =
        text.substr(start == std::string_view::npos ? 0 : start + 1,
                    end - (start == std::string_view::npos ? 0 : start + 1));
    return lowerAscii(last) == "end:vcalendar";
}

// A UTF-8 byte order mark and leading white space are skipped, then the first 15 characters, the
// length of "begin:vcalendar", are compared without regard to case.
bool startsWithCalendarBegin(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' ' ||
                             text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return lowerAscii(text.substr(0, 15)) == "begin:vcalendar";
}

// The month is tested before the day because icaltime_days_in_month needs a valid month. Second 60
// is let through as a leap second; hour 24 is not. A DATE value has no clock part to test.
bool validValue(const icaltimetype& t) {
    if (icaltime_is_null_time(t) || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > icaltime_days_in_month(t.month, t.year)) {
        return false;
    }
    return t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
                         t.second >= 0 && t.second <= 60);
}

// Kept apart from validValue so that a well-formed date in an unsupported year gets the
// out-of-range message, not the one for a faulty event.
bool yearInCalendar(const icaltimetype& t) {
    return calendar::yearInRange(t.year);
}

// Reads one event at a time. Moved instances of the whole file must be noted first, since read
// consults them when it decides between a rule and an expansion.
class EventReader {
public:
    EventReader(const calendar::Calendar& calendar, const ImportOptions& options)
        : m_calendar(calendar), m_options(options) {}

    // The moments of instances moved by another component with the same UID.
    void noteMovedInstance(icalcomponent* override) {
        // Without a UID or a RECURRENCE-ID the component cannot be tied to an instance of another
        // event, so nothing is noted. The component itself is still read as an event of its own.
        icalproperty* p = icalcomponent_get_first_property(override, ICAL_RECURRENCEID_PROPERTY);
        const char* uid = icalcomponent_get_uid(override);
        if (p == nullptr || uid == nullptr) {
            return;
        }
        const icaltimetype t = valueOf(p, override);
        if (validValue(t) && yearInCalendar(t)) {
            m_moved[uid].insert(keyOf(t));
        }
    }

    void read(icalcomponent* event, ImportResult& result) {
        // The title comes first because refuse puts it into the message; set later, a refusal
        // would name the previous event.
        m_summary = summaryOf(event);
        if (hasFaults(event)) {
            refuse(result, kFaultyString);
            return;
        }
        icalproperty* startProperty =
            icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        // An event without a start is only counted. It gets no message, unlike the refusals around
        // it.
        if (startProperty == nullptr) {
            ++result.notHeld;
            return;
        }
        const icaltimetype start = valueOf(startProperty, event);
        if (!validValue(start)) {
            refuse(result, kFaultyString);
            return;
        }
        if (!yearInCalendar(start)) {
            refuse(result, kOutOfRangeString);
            return;
        }
        const auto length = lengthOf(event, start);
        if (!length) {
            refuse(result, kFaultyString);
            return;
        }
        // addOccurrence and push work from these two members, so both must be set for this event
        // before any date is added.
        m_length = *length;
        m_base = baseAppointment(event);

        // The appointments gather in a local object that reaches the result only on success. An
        // event that fails at its tenth date therefore leaves none of the first nine behind.
        ImportedEvent imported;
        imported.summary = m_summary;
        const int problem = recurring(event) ? readRecurring(event, start, imported)
                                             : addOccurrence(start, imported);
        if (problem != 0) {
            refuse(result, problem);
            return;
        }
        result.events.push_back(std::move(imported));
    }

private:
    // libical puts an X-LIC-ERROR in place of each property it could not read
    // (in the event and its alarms). One for an empty property ("SUMMARY:",
    // as some programs write) loses nothing; any other is a fault.
    static bool hasFaults(icalcomponent* c) {
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
            const char* text = icalproperty_get_xlicerror(p);
            if (text == nullptr || !std::string_view(text).starts_with("No value for ")) {
                return true;
            }
        }
        // The search goes down through nested components, so one unreadable property in an alarm
        // refuses the whole event.
        for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT);
             inner != nullptr; inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
            if (hasFaults(inner)) {
                return true;
            }
        }
        return false;
    }

    // DTSTART and the like with their zone: the file's VTIMEZONE, else a zone
    // libical knows by the name; an unknown zone is read as local time.
    icaltimetype valueOf(icalproperty* p, icalcomponent* owner) const {
        icaltimetype t = icalproperty_get_datetime_with_component(p, owner);
        icalerror_clear_errno();
        // The lookup by name runs only where libical attached no zone itself. DATE values are
        // passed over, as a day has no zone.
        if (t.zone == nullptr && !t.is_date) {
            if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
                const char* name = icalparameter_get_tzid(tzid);
                t.zone = zoneNamed(name != nullptr ? name : "");
            }
        }
        return t;
    }

    // The value is local time as it stands: a date, a time without a zone,
    // one in the machine's own zone.
    bool isWallClock(const icaltimetype& t) const {
        if (t.is_date || (t.zone == nullptr && !icaltime_is_utc(t))) {
            return true;
        }
        // With no machine zone name in the options, a value with a zone is never taken as it
        // stands but goes through the conversion in wallOf.
        if (icaltime_is_utc(t) || m_options.zone.empty()) {
            return false;
        }
        const char* tzid = icaltimezone_get_tzid(const_cast<icaltimezone*>(t.zone));
        const char* location = icaltimezone_get_location(const_cast<icaltimezone*>(t.zone));
        // The machine's zone name may appear as the TZID or as the location of a VTIMEZONE, so a
        // match with either is enough.
        return (tzid != nullptr && m_options.zone == tzid) ||
               (location != nullptr && m_options.zone == location);
    }

    std::optional<Wall> wallOf(const icaltimetype& t) const {
        if (isWallClock(t)) {
            const Wall day = dayNumberOfValue(t);
            // A leap second is cut to 59 so that the value stays on its own day: 23:59:60 would
            // make 86400, which is midnight of the next day.
            return t.is_date ? day * kDay
                             : day * kDay + t.hour * 3600 + t.minute * 60 + std::min(t.second, 59);
        }
        const icaltimezone* zone = icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone;
        // Conversion goes through UTC: the value's zone gives the moment, and localtime_r turns it
        // into the local clock with the offset valid on that date. Each instance of a series is
        // converted for itself, so its local hour may change when either zone changes its clocks.
        const std::time_t moment = icaltime_as_timet_with_zone(t, zone);
        std::tm local{};
        if (localtime_r(&moment, &local) == nullptr ||
            !calendar::yearInRange(local.tm_year + 1900)) {
            return std::nullopt;
        }
        // tm counts months from 0 and years from 1900, hence the two corrections.
        const Wall day =
            calendar::dayNumberOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        return day * kDay + local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
    }

    // A key that is equal for the same instance however it is written.
    std::int64_t keyOf(const icaltimetype& t) const {
        if (t.is_date) {
            return dayNumberOfValue(t) * kDay;
        }
        // A value without a zone is counted by date and clock alone. Values with a zone become
        // seconds since 1970, so 09:00 in Berlin in January and 08:00 UTC on that day give the
        // same key.
        if (t.zone == nullptr && !icaltime_is_utc(t)) {
            return dayNumberOfValue(t) * kDay + t.hour * 3600 + t.minute * 60 + t.second;
        }
        const icaltimezone* zone = icaltime_is_utc(t) ? icaltimezone_get_utc_timezone() : t.zone;
        return icaltime_as_timet_with_zone(t, zone);
    }

    // allDay decides which fields count: days for a DATE start, otherwise end if hasEnd is set,
    // else seconds. A timed event with neither DTEND nor DURATION keeps seconds at 0, which
    // addOccurrence turns into five minutes.
    struct Length {
        bool allDay = false;
        int days = 1;              // whole-day events
        std::int64_t seconds = 0;  // timed events with DURATION
        bool hasEnd = false;       // timed events with DTEND
        icaltimetype end{};
    };

    // DTEND wins over DURATION if both are present. No value is returned only for an invalid or
    // out-of-range DTEND; a missing length is not a fault and leaves one day or zero seconds.
    std::optional<Length> lengthOf(icalcomponent* event, const icaltimetype& start) const {
        Length l;
        l.allDay = start.is_date != 0;
        if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            const icaltimetype t = valueOf(end, event);
            if (!validValue(t) || !yearInCalendar(t)) {
                return std::nullopt;
            }
            if (l.allDay) {
                // The end date of a whole-day event is exclusive: from the 3rd to the 5th is 5 - 3
                // = 2 days. An end equal to the start, or before it, is raised to one day.
                const std::int64_t days =
                    static_cast<std::int64_t>(dayNumberOfValue(t)) - dayNumberOfValue(start);
                l.days = static_cast<int>(std::clamp<std::int64_t>(days, 1, kMaxDays + 1));
            } else {
                l.hasEnd = true;
                l.end = t;
            }
        } else if (icalproperty* d =
                       icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
            const icaldurationtype duration = icalproperty_get_duration(d);
            icalerror_clear_errno();
            // The sum is formed in 64 bits so that large week or day counts do not overflow. A
            // negative duration counts as zero. For a whole-day event P1W gives 604800 / 86400 = 7
            // days, and a part of a day is dropped.
            const std::int64_t seconds =
                duration.is_neg
                    ? 0
                    : ((static_cast<std::int64_t>(duration.weeks) * 7 + duration.days) * kDay +
                       duration.hours * 3600LL + duration.minutes * 60LL + duration.seconds);
            if (l.allDay) {
                l.days =
                    static_cast<int>(std::clamp<std::int64_t>(seconds / kDay, 1, kMaxDays + 1));
            } else {
                l.seconds = seconds;
            }
        }
        return l;
    }

    // Control characters, line breaks among them, become spaces so that the title stays on one
    // line. The length is cut after the conversion to ANSI, since the limit applies to the
    // converted bytes.
    std::string summaryOf(icalcomponent* event) const {
        const char* summary = icalcomponent_get_summary(event);
        icalerror_clear_errno();
        std::string text = platform::utf8ToAnsi(summary != nullptr ? summary : "");
        for (char& c : text) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                c = ' ';
            }
        }
        if (text.size() > appointments::kMaxTextLength) {
            text.resize(appointments::kMaxTextLength);
        }
        return text;
    }

    // The first property of that name with a value decides. If it is malformed or outside low to
    // high, the result is empty and later ones are not tried, so the caller's default applies.
    static std::optional<int> number(icalcomponent* event, std::string_view name, int low,
                                     int high) {
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
            const char* x = icalproperty_get_x_name(p);
            const char* value = icalproperty_get_x(p);
            if (x == nullptr || value == nullptr || lowerAscii(x) != lowerAscii(name)) {
                continue;
            }
            const std::string v(value);
            // At most six digits, so that stoi can neither throw nor overflow: 999999 fits an int.
            // A sign or a space also fails the test.
            if (v.empty() || v.size() > 6 ||
                v.find_first_not_of("0123456789") != std::string::npos) {
                return std::nullopt;
            }
            const int n = std::stoi(v);
            return n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
        }
        return std::nullopt;
    }

    static std::optional<std::string> xText(icalcomponent* event, std::string_view name) {
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
            const char* x = icalproperty_get_x_name(p);
            const char* value = icalproperty_get_x(p);
            if (x != nullptr && value != nullptr && lowerAscii(x) == lowerAscii(name)) {
                return std::string(value);
            }
        }
        return std::nullopt;
    }

    // The template that push copies for each date. It relies on m_summary being set for this
    // event.
    Appointment baseAppointment(icalcomponent* event) const {
        Appointment a;
        a.text = m_summary.empty() ? resources::loadString(kNoTitleString) : m_summary;
        a.department = static_cast<std::int16_t>(
            number(event, "X-KORDAVIN-DEPARTMENT", 0, 32766).value_or(m_options.department));
        a.area = static_cast<std::int16_t>(
            number(event, "X-KORDAVIN-AREA", 0, 32766).value_or(m_options.area));
        // This duration survives only in appointments without a time; for timed ones push replaces
        // it with the computed length.
        a.duration =
            static_cast<std::int16_t>(number(event, "X-KORDAVIN-DURATION", 0, 32767).value_or(5));
        return a;
    }

    // Any X- property sends the event through readRecurring, because the planner's own rule may
    // stand there without an RRULE. An ordinary event with some other X- property and no dates
    // ends in the same addOccurrence call there.
    static bool recurring(icalcomponent* event) {
        return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) != nullptr ||
               icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr ||
               icalcomponent_get_first_property(event, ICAL_X_PROPERTY) != nullptr;
    }

    // The appointments of one instance from `start`; 0 or a problem string.
    int addOccurrence(const icaltimetype& start, ImportedEvent& out) {
        const auto from = wallOf(start);
        if (!from) {
            return kOutOfRangeString;
        }
        if (m_length.allDay) {
            const DayNumber first = static_cast<DayNumber>(*from / kDay);
            // Tested before the loop, so a too long event gets its own message and not the
            // out-of-range one that a failed push would give.
            if (m_length.days > kMaxDays) {
                return kTooLongString;
            }
            for (int i = 0; i < m_length.days; ++i) {
                if (!push(first + i, appointments::kNoTime, m_base.duration, out)) {
                    return kOutOfRangeString;
                }
            }
            return 0;
        }
        Wall to = *from + m_length.seconds;
        if (m_length.hasEnd) {
            const auto end = wallOf(m_length.end);
            if (!end) {
                return kOutOfRangeString;
            }
            to = *end;
        }
        const DayNumber firstDay = static_cast<DayNumber>(*from / kDay);
        // Rounds down to the 5-minute grid: 10:07:30 is second 36450, minute 607, and 607 / 5 * 5
        // = 605, which is 10:05. The order of the integer divisions matters.
        const int startMinute = static_cast<int>(*from % kDay) / 60 / 5 * 5;
        // No length, or an end before the start, gives one slot of five minutes.
        if (to <= *from) {
            return push(firstDay, startMinute, 5, out) ? 0 : kOutOfRangeString;
        }
        const DayNumber lastDay = static_cast<DayNumber>(to / kDay);
        const int endSecond = static_cast<int>(to % kDay);
        if (lastDay - firstDay > kMaxDays) {
            return kTooLongString;
        }
        // One appointment per day touched: 22:00 to 02:00 gives 1320 for 120 minutes on the first
        // day and 0 for 120 on the second.
        for (DayNumber day = firstDay; day <= lastDay; ++day) {
            // Without this stop, an event from 22:00 to 00:00 would gain a five-minute appointment
            // on the following day.
            if (day == lastDay && day != firstDay && endSecond == 0) {
                break;  // ends at midnight
            }
            const int s = day == firstDay ? startMinute : 0;
            // Rounds the end up to the grid: 11:02 is second 39720, (39720 + 299) / 300 = 133,
            // times 5 is 665, which is 11:05. Days before the last run to 1440, which is 24:00.
            const int e = day == lastDay ? (endSecond + 299) / 300 * 5 : 1440;
            if (!push(day, s, std::max(5, std::min(e, 1440) - s), out)) {
                return kOutOfRangeString;
            }
        }
        return 0;
    }

    // Every appointment of an event passes through here, so the calendar's bounds and the limit
    // per event are enforced in this one place. False does not say which of them failed; expand
    // tells them apart by the number of appointments.
    bool push(DayNumber date, int start, int duration, ImportedEvent& out) const {
        if (date < m_calendar.firstDayNumber() || date > m_calendar.lastDayNumber() ||
            out.appointments.size() >= static_cast<std::size_t>(kMaxAppointmentsPerEvent)) {
            return false;
        }
        Appointment a = m_base;
        a.date = date;
        a.start = static_cast<std::int16_t>(start);
        // An appointment without a time keeps the template's duration.
        if (start != appointments::kNoTime) {
            a.duration = static_cast<std::int16_t>(duration);
        }
        out.appointments.push_back(std::move(a));
        return true;
    }

    // One appointment with a rule where one gives the dates, else each date
    // up to the end the user gave.
    int readRecurring(icalcomponent* event, const icaltimetype& start, ImportedEvent& out) {
        // libical keeps a single property cursor per component. With the rules in a list, the
        // lookups further down can move that cursor without disturbing the loop over the rules.
        std::vector<icalproperty*> rrules;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            rrules.push_back(p);
        }
        const bool hasDates =
            icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr ||
            icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr;
        const char* uid = icalcomponent_get_uid(event);
        const bool moved = uid != nullptr && m_moved.contains(uid);
        const auto own = xText(event, "X-KORDAVIN-RULE");
        const auto ownRule = own ? ruleFromHex(*own) : std::nullopt;
        // An own rule that cannot be decoded refuses the event, even if a usable RRULE stands
        // beside it.
        if (own && !ownRule) {
            return kBadRuleString;
        }
        std::optional<std::string> rrule;
        if (rrules.size() == 1) {
            // The _r variant hands over a buffer that the caller must free, so the text is copied
            // first.
            char* text = icalproperty_get_value_as_string_r(rrules.front());
            rrule = text != nullptr ? text : "";
            icalmemory_free_buffer(text);
        }
        if (rrules.empty() && !hasDates) {
            // Only the planner's own rule, or no rule at all: one instance.
            const int problem = addOccurrence(start, out);
            // The rule is attached only if the event makes exactly one appointment; with several,
            // each day would repeat by itself.
            if (problem == 0 && ownRule && out.appointments.size() == 1) {
                out.appointments.front().recurrence = followup::encodeRule(*ownRule);
            }
            return problem;
        }
        // A follow-up rule is tried only for a single RRULE without added, excluded or moved
        // dates, and with a start in local time. A start in a foreign zone may fall on changing
        // local hours, which one appointment with a fixed start cannot show.
        if (rrule && !hasDates && !moved && isWallClock(start)) {
            const auto wall = wallOf(start);
            const DayNumber base = wall ? static_cast<DayNumber>(*wall / kDay) : 0;
            // Our own export: the rule's bytes, with what no RRULE holds, as
            // long as the RRULE still gives the rule's dates.
            std::optional<followup::RecurrenceRule> rule;
            if (ownRule && ruleGivesRecurrence(m_calendar, base, *ownRule, *rrule)) {
                rule = ownRule;
            }
            if (!rule) {
                // Reached without an own rule, or with one whose dates no longer agree with the
                // RRULE. If this finds no rule either, the event is expanded.
                rule = ruleOfRecurrence(m_calendar, base, *rrule);
            }
            if (rule) {
                const int problem = addOccurrence(start, out);
                if (problem != 0) {
                    return problem;
                }
                // A whole-day event of several days also gives more than one appointment and is
                // expanded. The list is cleared first, since expand adds the start again and its
                // days would otherwise appear twice.
                if (out.appointments.size() == 1) {
                    out.appointments.front().recurrence = followup::encodeRule(*rule);
                    return 0;
                }
                out.appointments.clear();  // over midnight: no rule holds it
            }
        }
        // Stays set for the rest of the file, so one expanded event is enough for the caller to
        // learn that the end date played a part.
        m_expanded = true;
        return expand(event, start, rrules, uid, out);
    }

    int expand(icalcomponent* event, const icaltimetype& start,
               const std::vector<icalproperty*>& rrules, const char* uid, ImportedEvent& out) {
        // Exclusions are held in two forms: a DATE-TIME removes the instance with that key, a DATE
        // removes whatever falls on that day. An EXDATE that is invalid refuses the event, because
        // skipping it would bring back a cancelled date.
        std::set<std::int64_t> excluded;
        std::set<std::int64_t> excludedDays;
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = valueOf(p, event);
            if (!validValue(t) || !yearInCalendar(t)) {
                return kFaultyString;
            }
            (t.is_date ? excludedDays : excluded).insert(keyOf(t));
        }
        // The moved instance comes in as an event of its own, so its original moment is left out
        // here; otherwise it would appear at both times.
        if (uid != nullptr) {
            if (const auto it = m_moved.find(uid); it != m_moved.end()) {
                excluded.insert(it->second.begin(), it->second.end());
            }
        }
        // Keyed by moment, so dates from several rules and RDATEs come out in order, and one named
        // twice is kept once.
        std::map<std::int64_t, icaltimetype> instances;
        int steps = 0;
        const DayNumber until = m_options.expandUntil;
        // Collects one date: 0 means go on, even if the date was excluded; -1 means it lies after
        // expandUntil; a positive value is the string number of a problem.
        const auto take = [&](icaltimetype t) -> int {
            if (!validValue(t) || !yearInCalendar(t)) {
                return kFaultyString;
            }
            const auto wall = wallOf(t);
            if (!wall) {
                return kOutOfRangeString;
            }
            if (*wall / kDay > until) {
                return -1;  // past the end
            }
            const std::int64_t key = keyOf(t);
            // The day is the one written in the value's own zone, not the local day after
            // conversion, so a DATE exclusion is matched against the date as the file has it.
            const std::int64_t day = dayNumberOfValue(t) * kDay;
            if (!excluded.contains(key) && !excludedDays.contains(day)) {
                instances.emplace(key, t);
            }
            return 0;
        };
        // The start counts as an instance even if the rule does not produce it. A start past the
        // end date is no error here.
        if (const int r = take(start); r > 0) {
            return r;
        }
        for (icalproperty* p : rrules) {
            const icalrecurrencetype recur = icalproperty_get_rrule(p);
            icalerror_clear_errno();
            if (recur.freq == ICAL_NO_RECURRENCE) {
                return kBadRuleString;
            }
            // A DATE start is stepped at noon: libical steps a DAILY rule
            // from a DATE value not at all.
            icaltimetype from = start;
            if (start.is_date) {
                from.is_date = 0;
                from.hour = 12;
                from.minute = 0;
                from.second = 0;
            }
            // The iterator must be freed by hand. The loop below therefore leaves only by break,
            // with its outcome in r, so that each way out reaches the free call.
            icalrecur_iterator* it = icalrecur_iterator_new(recur, from);
            icalerror_clear_errno();
            if (it == nullptr) {
                return kBadRuleString;
            }
            int r = 0;
            for (;;) {
                icaltimetype next = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(next)) {
                    break;
                }
                // The start's zone is set on each date so that its key and local time are worked
                // out in that zone, as for the start itself.
                next.zone = start.zone;
                // Undoes the noon start, so the date is again a plain day and gets the same key as
                // a DATE value in the file.
                if (start.is_date) {
                    next.is_date = 1;
                    next.hour = 0;
                    next.minute = 0;
                    next.second = 0;
                }
                // Steps run on across all rules of the event and count excluded dates too, which
                // bounds a rule whose dates are all left out. The second test ends a rule without
                // an end long before expandUntil if it gives too many dates.
                if (++steps > kMaxSteps ||
                    instances.size() > static_cast<std::size_t>(kMaxAppointmentsPerEvent)) {
                    r = kTooManyString;
                    break;
                }
                r = take(next);
                // A date past the end also stops this rule: its dates come in ascending order, so
                // the later ones lie past the end as well.
                if (r != 0) {
                    break;
                }
            }
            icalrecur_iterator_free(it);
            icalerror_clear_errno();
            if (r > 0) {
                return r;
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
             p != nullptr; p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            // An RDATE holds either a time or a period; of a period, the start is taken.
            icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
            if (t.zone == nullptr && !icaltime_is_utc(t)) {
                t.zone = valueOf(p, event).zone;
            }
            // Unlike in the rule loop, a date past the end only skips itself, because RDATEs need
            // not be in order.
            if (const int r = take(t); r > 0) {
                return r;
            }
        }
        for (const auto& [key, t] : instances) {
            (void)key;
            if (const int problem = addOccurrence(t, out); problem != 0) {
                // addOccurrence reports a full list as out of range. A list that has reached the
                // limit shows that the number of dates was the cause, so the message is changed to
                // fit.
                return out.appointments.size() >= static_cast<std::size_t>(kMaxAppointmentsPerEvent)
                           ? kTooManyString
                           : problem;
            }
        }
        return 0;
    }

    // read returns right after each call, which keeps it to one message per refused event.
    void refuse(ImportResult& result, int string) const {
        result.problems.push_back(resources::loadStringWith(
            string, m_summary.empty() ? resources::loadString(kNoTitleString) : m_summary));
    }

public:
    [[nodiscard]] bool expanded() const { return m_expanded; }

private:
    // Both are held by reference, so the calendar and the options must outlive the reader.
    const calendar::Calendar& m_calendar;
    const ImportOptions& m_options;
    bool m_expanded = false;
    // By UID, the keys of the instances that other components replace. It is filled for the whole
    // file and is not reset between events, unlike the three members below, which read sets anew.
    std::map<std::string, std::set<std::int64_t>> m_moved;
    std::string m_summary;
    Length m_length;
    Appointment m_base;
};

void readComponents(icalcomponent* root, EventReader& reader, ImportResult& result) {
    std::vector<icalcomponent*> calendars;
    // libical returns the calendar itself when the text holds one, and a wrapping root component
    // when it holds several.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT)) {
            calendars.push_back(c);
        }
    }
    // Events are collected first and read afterwards, because a moved instance may stand after the
    // series it belongs to.
    std::vector<icalcomponent*> events;
    for (icalcomponent* cal : calendars) {
        for (icalcomponent* c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(c)) {
                case ICAL_VEVENT_COMPONENT:
                    events.push_back(c);
                    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) !=
                        nullptr) {
                        reader.noteMovedInstance(c);
                    }
                    break;
                case ICAL_VTODO_COMPONENT:
                case ICAL_VJOURNAL_COMPONENT:
                case ICAL_VFREEBUSY_COMPONENT:
                    ++result.notHeld;
                    break;
                default:
                    break;  // VTIMEZONE and what the planner has no use for
            }
        }
    }
    for (icalcomponent* e : events) {
        reader.read(e, result);
    }
}

}  // namespace

// The checks on the raw text come before the parser, and each failure returns with fileProblem set
// and no events.
ImportResult readCalendar(std::string_view text, const calendar::Calendar& calendar,
                          const ImportOptions& options) {
    ImportResult result;
    // The parser takes a C string and would stop at the first zero byte, silently dropping
    // whatever follows.
    if (text.find('\0') != std::string_view::npos) {
        result.fileProblem = resources::loadString(kZeroByteString);
        return result;
    }
    if (!startsWithCalendarBegin(text)) {
        result.fileProblem = resources::loadString(kNotCalendarString);
        return result;
    }
    if (!endsWithCalendarEnd(text)) {
        result.fileProblem = resources::loadString(kCutString);
        return result;
    }
    // Must come before the parser: it turns off libical's fatal errors, which could otherwise end
    // the program on malformed input.
    prepareLibical();
    const std::string whole(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    // Owns the whole tree. The component and property pointers used by the reader are valid only
    // while it lives; the result keeps copies and none of those pointers.
    Component root(icalparser_parse_string(whole.c_str()));
    icalerror_clear_errno();
    if (!root) {
        result.fileProblem = resources::loadString(kNotCalendarString);
        return result;
    }
    EventReader reader(calendar, options);
    readComponents(root.get(), reader, result);
    result.expanded = reader.expanded();
    icalerror_clear_errno();
    return result;
}

}  // namespace ical
