/*
 * Builds a libical component tree for a list of appointments and returns it as text.
 * exportCalendar sets up the root, settles the time zone and takes one time stamp, then eventOf
 * adds an event for each appointment in list order. The zone must be settled first, because it
 * decides how each timed start is written. One EventUids object serves the whole run, so that
 * equal appointments get different UIDs.
 */
#include "ical/ical_export.h"

#include <ctime>

#include "calendar/date.h"
#include "ical/event_uid.h"
#include "ical/libical_support.h"
#include "ical/rule_mapping.h"
#include "platform/charset.h"

namespace ical {
namespace {

// The export's moment in UTC, from the local clock's reading.
icaltimetype utcStamp(const platform::LocalDateTime& now) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    // A negative value lets mktime work out whether daylight saving time applies; a fixed 0 or 1
    // could put the stamp an hour off.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    return icaltime_from_timet_with_zone(t, 0, icaltimezone_get_utc_timezone());
}

void addText(icalcomponent* event, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    // The event takes ownership of the property, so it is not freed here; the same holds for the
    // other properties added below.
    icalcomponent_add_property(event, p);
}

icalcomponent* eventOf(const appointments::Appointment& a, const ExportInput& in,
                       icaltimezone* zone, const icaltimetype& stamp, EventUids& uids) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uids.next(a).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    if (a.hasTime()) {
        // The value starts as a pure date; is_date must be cleared or libical would write it
        // without the time. The start is in minutes from midnight: 570 becomes 9:30.
        icaltimetype start = dateValue(a.date);
        start.is_date = 0;
        start.hour = a.start / 60;
        start.minute = a.start % 60;
        start.second = 0;
        icalproperty* dtstart = icalproperty_new_dtstart(start);
        // libical marks a UTC value with a trailing Z, so it needs neither a TZID nor a VTIMEZONE.
        // With no zone at all the time is written bare, as floating local time.
        if (zone == icaltimezone_get_utc_timezone()) {
            // A machine on UTC: local time is UTC.
            start.zone = zone;
            icalproperty_set_dtstart(dtstart, start);
        } else if (zone != nullptr) {
            icalproperty_add_parameter(dtstart, icalparameter_new_tzid(in.zone.c_str()));
        }
        icalcomponent_add_property(event, dtstart);
        // The duration is in minutes and libical wants seconds: 90 becomes 5400, written as
        // PT1H30M.
        icalcomponent_add_property(
            event, icalproperty_new_duration(icaldurationtype_from_int(a.duration * 60)));
    } else {
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateValue(a.date)));
        icalcomponent_add_property(event,
                                   icalproperty_new_duration(icaldurationtype_from_int(86400)));
        addText(event, "X-KORDAVIN-DURATION", std::to_string(a.duration));
    }
    icalcomponent_add_property(event,
                               icalproperty_new_summary(platform::ansiToUtf8(a.text).c_str()));
    const std::string area = master_data::nameOfNumber(in.areas, a.area);
    if (!area.empty()) {
        icalcomponent_add_property(event,
                                   icalproperty_new_categories(platform::ansiToUtf8(area).c_str()));
    }
    addText(event, "X-KORDAVIN-DEPARTMENT", std::to_string(a.department));
    addText(event, "X-KORDAVIN-AREA", std::to_string(a.area));
    const followup::RecurrenceRule rule = followup::decodeRule(a.recurrence);
    if (!rule.isNone()) {
        // The bytes are written for every rule that is not empty, since the RRULE is added only
        // when exactRecurrence yields one and cannot stand in for them.
        addText(event, "X-KORDAVIN-RULE", ruleToHex(rule));
        if (const auto rrule = exactRecurrence(in.calendar, a.date, rule)) {
            const icalrecurrencetype recur = icalrecurrencetype_from_string(rrule->c_str());
            icalcomponent_add_property(event, icalproperty_new_rrule(recur));
        }
    }
    return event;
}

}  // namespace

std::string exportCalendar(const ExportInput& in) {
    prepareLibical();
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent* root = calendar.get();
    icalcomponent_add_property(root, icalproperty_new_version("2.0"));
    icalcomponent_add_property(root, icalproperty_new_prodid("-//Kordavin//Kordavin 1.10//DE"));
    icalcomponent_add_property(root, icalproperty_new_calscale("GREGORIAN"));
    icaltimezone* zone = zoneNamed(in.zone);
    const bool utc = zone == icaltimezone_get_utc_timezone();
    if (zone != nullptr && !utc) {
        // The zone's component belongs to libical, so a copy goes into the file; renaming or
        // adding the original would alter the library's own data.
        if (icalcomponent* vtimezone = icaltimezone_get_component(zone)) {
            // Under the zone's plain name, which DTSTART's TZID names too.
            icalcomponent* copy = icalcomponent_new_clone(vtimezone);
            if (icalproperty* tzid = icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY)) {
                icalproperty_set_tzid(tzid, in.zone.c_str());
            }
            icalcomponent_add_component(root, copy);
        } else {
            // Without a definition to put in the file, a TZID would refer to nothing, so the
            // events fall back to times without a zone.
            zone = nullptr;
        }
    }
    // Taken once, so all events of an export carry the same DTSTAMP.
    const icaltimetype stamp = utcStamp(in.stamp);
    EventUids uids;
    for (const appointments::Appointment& a : in.appointments) {
        icalcomponent_add_component(root, eventOf(a, in, zone, stamp, uids));
    }
    // The _r variant hands over a buffer that the caller must free, so the text is copied into a
    // string first.
    char* text = icalcomponent_as_ical_string_r(root);
    std::string out = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    icalerror_clear_errno();
    return out;
}

}  // namespace ical
