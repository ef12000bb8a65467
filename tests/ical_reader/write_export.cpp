// Writes an export for the independent reader's test (check_export.py): the
// iCalendar file of appointments with rules of every kind, and beside it the
// planner's own dates of each rule for a year, one line per event:
//   UID yyyymmdd yyyymmdd ...   (the event must have an RRULE giving these)
//   UID -                       (the event must have none)
// Usage: write_export FILE.ics FILE.dates

#include <cstdio>
#include <fstream>
#include <iostream>

#include "calendar/calendar.h"
#include "calendar/date.h"
#include "followup/next_occurrence.h"
#include "ical/event_uid.h"
#include "ical/ical_export.h"
#include "ical/rule_mapping.h"
#include "master_data/department_list.h"

namespace {

class FixedClock final : public platform::Clock {
public:
    platform::LocalDateTime now() const override { return {2025, 6, 2, 12, 0, 0}; }
};

std::string ymd(calendar::DayNumber n) {
    const calendar::CalendarDate d = calendar::dateOf(n);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    return text;
}

struct Case {
    int day, month, year;
    int start;  // -1: untimed
    followup::RuleKind kind;
    int count, p1, p2, p3, mode;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_export FILE.ics FILE.dates\n";
        return 2;
    }
    using K = followup::RuleKind;
    // On dates of their rules (exact RRULEs) and off them or with free-day
    // modes and kinds no RRULE holds (no RRULE at all).
    const Case cases[] = {
        {6, 1, 2025, 9 * 60, K::EveryNDays, -1, 1, 0, 0, 0},
        {6, 1, 2025, -1, K::EveryNDays, 20, 10, 0, 0, 0},
        {7, 1, 2025, 10 * 60, K::Weekly, -1, 1, 1, 0, 0},   // Tuesdays
        {10, 1, 2025, 11 * 60, K::Weekly, 12, 3, 4, 0, 0},  // every third Friday
        {15, 1, 2025, 8 * 60, K::MonthlyOnDay, -1, 1, 15, 0, 0},
        {31, 1, 2025, 8 * 60, K::MonthlyOnDay, -1, 1, 31, 0, 0},  // or the month's last day
        {30, 1, 2025, -1, K::MonthlyOnDay, -1, 2, 30, 0, 0},
        {31, 1, 2025, 16 * 60, K::MonthlyOnDay, 8, 1, -1, 0, 0},      // last day, from the end
        {6, 1, 2025, 9 * 60, K::MonthlyOnWeekday, -1, 1, 1, 0, 0},    // first Monday
        {31, 1, 2025, 9 * 60, K::MonthlyOnWeekday, -1, 1, -1, 4, 0},  // last Friday
        {19, 2, 2025, 9 * 60, K::MonthlyOnWeekday, 5, 3, 3, 2, 0},    // third Wednesday, quarterly
        {13, 12, 2024, 13 * 60, K::DateAndWeekday, -1, 13, 4, 0, 0},  // Friday 13th
        {24, 12, 2024, -1, K::Yearly, -1, 24, 12, 1, 0},
        {1, 3, 2025, 7 * 60, K::Yearly, 3, 1, 3, 1, 0},
        // No RRULE: a free-day mode, working days, a holiday, off their rule.
        {6, 1, 2025, 9 * 60, K::EveryNDays, -1, 7, 0, 0, 1},
        {6, 1, 2025, 9 * 60, K::EveryNWorkingDays, -1, 3, 0, 0, 0},
        {6, 1, 2025, 9 * 60, K::MonthlyOnWorkingDay, -1, 1, 2, 0, 0},
        {6, 1, 2025, 9 * 60, K::MonthlyInWeek, -1, 1, 2, 3, 0},
        {8, 1, 2025, 9 * 60, K::Weekly, -1, 1, 1, 0, 0},            // a Wednesday, Tuesdays wanted
        {29, 2, 2024, 9 * 60, K::Yearly, -1, 29, 2, 1, 0},          // 28 February in common years
        {6, 1, 2025, 9 * 60, K::MonthlyOnWeekday, -1, 1, 5, 0, 0},  // fifth or last
    };
    FixedClock clock;
    calendar::Calendar calendar(clock);
    std::vector<appointments::Appointment> all;
    for (const Case& c : cases) {
        appointments::Appointment a;
        a.date = calendar::dayNumberOf(c.day, c.month, c.year);
        a.start = static_cast<std::int16_t>(c.start);
        a.duration = 30;
        a.department = 1;
        a.area = 1;
        a.text = "Regel " + std::to_string(all.size());
        followup::RecurrenceRule rule;
        rule.setKind(c.kind);
        rule.setCount(static_cast<std::int16_t>(c.count));
        rule.setP1(static_cast<std::int16_t>(c.p1));
        rule.setP2(static_cast<std::int16_t>(c.p2));
        rule.setP3(static_cast<std::int16_t>(c.p3));
        rule.setHolidayModeValue(static_cast<std::int16_t>(c.mode));
        if (c.kind == K::RelativeToHoliday) {
            rule.setCalendarLetter('D');
        }
        a.recurrence = followup::encodeRule(rule);
        all.push_back(a);
    }
    master_data::DepartmentList departments;
    master_data::AreaList areas;
    const std::string text =
        ical::exportCalendar({all, calendar, departments, areas, "Europe/Berlin", clock.now()});
    std::ofstream ics(argv[1], std::ios::binary);
    ics << text;
    std::ofstream dates(argv[2]);
    ical::EventUids uids;
    for (const appointments::Appointment& a : all) {
        const followup::RecurrenceRule rule = followup::decodeRule(a.recurrence);
        dates << uids.next(a);
        if (!ical::exactRecurrence(calendar, a.date, rule)) {
            dates << " -\n";
            continue;
        }
        calendar::DayNumber d = a.date;
        int left = rule.count();
        dates << ' ' << ymd(d);
        while (left != 0) {
            d = followup::nextOccurrence(calendar, d, rule);
            if (d == 0 || d > a.date + 365) {
                break;
            }
            dates << ' ' << ymd(d);
            if (left > 0) {
                --left;
            }
        }
        dates << '\n';
    }
    return ics && dates ? 0 : 1;
}
