/*
 * Works out which days an appointment list covers, how it is titled and laid out, and which query
 * fills it. periodRange widens a date to its day, week or month, periodFor adds a message when
 * that fails, and steppedPeriod pages by asking periodFor for the period around the day just
 * outside the current one. The functions that take a selection judge it by its date range first:
 * the full range counts as a list of all dates, whatever period kind is stored. No state is kept
 * here between calls.
 */
#include "appointments/list_period.h"

#include "calendar/calendar.h"
#include "resources/string_table.h"
#include "util/messages.h"

namespace appointments {
namespace {

constexpr int kInvalidPeriodText = 69;
constexpr int kAllText = 70;
constexpr std::size_t kMonthNameLength = 20;

}  // namespace

std::optional<Period> periodRange(const calendar::Calendar& calendar, const platform::Clock& clock,
                                  PeriodKind kind, std::int32_t date) {
    // Returns before the date is looked at, so callers may pass any date for All.
    if (kind == PeriodKind::All) {
        return Period{0, kLastListDate};
    }
    std::int32_t from = date;
    // A date outside the calendar is replaced by today, so the period is then the one around
    // today.
    if (!calendar::dayNumberInRange(from)) {
        from = calendar::todayDayNumber(clock);
    }
    std::int32_t to = from;
    switch (kind) {
        case PeriodKind::Day:
            break;
        case PeriodKind::Week: {
            // The week ends on the calendar's second weekend day (Sunday in the
            // shipped calendars). A damaged header with a day outside 0..6 would
            // never be met; such a week ends on Sunday.
            int last = calendar.header().weekendDay2;
            if (last < 0 || last > 6) {
                last = calendar::kSunday;
            }
            std::int32_t end = from;
            // Goes back at most six days to the nearest week end. last must lie in 0..6 by now, or
            // the loop would not stop.
            while (calendar::weekdayOf(end) != last) {
                --end;
            }
            // A date that is itself the last day closes its own week: Sunday N gives N - 6 to N.
            // Otherwise end is the last day of the week before: for Wednesday N with weeks ending
            // on Sunday, end is N - 3 and the week runs from N - 2 to N + 4.
            if (end == from) {
                from = end - 6;
                to = end;
            } else {
                from = end + 1;
                to = end + 7;
            }
            break;
        }
        case PeriodKind::Month: {
            // Month and length come from the calendar object, so the last day fits the month and
            // year of the date.
            const calendar::CalendarDate d = calendar.dateOf(from);
            from = calendar.dayNumberOf(1, d.month, d.year);
            to = calendar.dayNumberOf(calendar.daysInMonth(d.month, d.year), d.month, d.year);
            break;
        }
        case PeriodKind::All:
            break;
    }
    // A week at the edge of the calendar can reach past it. Such a period is refused as a whole,
    // not cut down to the days that exist.
    if (!calendar::dayNumberInRange(from) || !calendar::dayNumberInRange(to)) {
        return std::nullopt;
    }
    return Period{from, to};
}

std::optional<Period> periodFor(const calendar::Calendar& calendar, platform::Services& services,
                                PeriodKind kind, std::int32_t date) {
    auto period = periodRange(calendar, services, kind, date);
    if (!period) {
        util::attentionMessage(services, kInvalidPeriodText, platform::Icon::Error);
    }
    return period;
}

std::string periodTitle(const calendar::Calendar& calendar, PeriodKind kind, std::int32_t from) {
    switch (kind) {
        case PeriodKind::Day:
            return "Tag (" + calendar::dateText(from) + ")";
        case PeriodKind::Week: {
            // The number is taken from the day passed in, so from should be a day of the listed
            // week, normally its first.
            const calendar::CalendarDate d = calendar.dateOf(from);
            return std::to_string(calendar.weekNumber(d.day, d.month, d.year)) + ". Woche";
        }
        case PeriodKind::Month: {
            const calendar::CalendarDate d = calendar.dateOf(from);
            const auto& names = calendar.monthNames();
            // A month without a name in the calendar's list gives an empty title; the test also
            // keeps the index below from running past the list.
            if (d.month >= 1 && static_cast<std::size_t>(d.month) <= names.size()) {
                return names[static_cast<std::size_t>(d.month - 1)].substr(0, kMonthNameLength);
            }
            return {};
        }
        case PeriodKind::All:
            break;
    }
    return resources::loadString(kAllText);
}

std::string scopeTitle(ListKind kind, std::int16_t number,
                       const master_data::DepartmentList& departments,
                       const master_data::AreaList& areas) {
    // The kind decides whether number is looked up as a department or as an area; for All it is
    // ignored.
    switch (kind) {
        case ListKind::Department:
            return master_data::nameOfNumber(departments, number);
        case ListKind::Area:
            return master_data::nameOfNumber(areas, number);
        case ListKind::All:
            break;
    }
    return resources::loadString(kAllText);
}

std::string listTitle(const calendar::Calendar& calendar, PeriodKind periodKind, std::int32_t from,
                      ListKind listKind, std::int16_t number,
                      const master_data::DepartmentList& departments,
                      const master_data::AreaList& areas) {
    return periodTitle(calendar, periodKind, from) + " - " +
           scopeTitle(listKind, number, departments, areas);
}

bool coversAllDates(const AppointmentSelection& selection) {
    // This must stay the same pair of dates that periodRange returns for All, or such lists would
    // no longer be recognised.
    return selection.fromDate == 0 && selection.toDate == kLastListDate;
}

PeriodKind listPeriodKind(const AppointmentSelection& selection) {
    // The date range outranks the stored kind, so steppedPeriod will not page a list that already
    // holds all dates.
    return coversAllDates(selection) ? PeriodKind::All : selection.periodKind;
}

ListKind listScopeKind(const AppointmentSelection& selection) {
    // A list of every date that was not asked for as one (the text search's)
    // names no department or area of its own.
    if (coversAllDates(selection) && selection.periodKind != PeriodKind::All) {
        return ListKind::All;
    }
    return selection.listKind;
}

std::int16_t listScopeNumber(const AppointmentSelection& selection) {
    // Goes by the stored listKind, not by listScopeKind, so it can return a number even where that
    // function says All; scopeTitle ignores the number then. The low bound stands for the
    // department or area.
    switch (selection.listKind) {
        case ListKind::Department:
            return selection.departmentLow;
        case ListKind::Area:
            return selection.areaLow;
        case ListKind::All:
            break;
    }
    return 0;
}

std::array<int, 5> listTabStops(ListKind kind, int baseUnit) {
    const int b = baseUnit;
    int last = 17 * b;
    if (kind == ListKind::Area) {
        last = 33 * b / 2;
    } else if (kind == ListKind::Department) {
        last = 19 * b / 2;
    }
    // Multiplying before halving keeps the half units: base unit 7 gives 10, 21, 38 and 59, then
    // 119 for All, 115 for one area and 66 for one department. The last stop sits closest for a
    // department list because that column holds only the area's symbol there.
    return {3 * b / 2, 3 * b, 11 * b / 2, 17 * b / 2, last};
}

bool fillSelection(AppointmentBook& book, ListKind kind, std::int16_t number, std::int32_t from,
                   std::int32_t to, AppointmentSelection& selection, platform::Progress* progress) {
    // number matters only for a department or an area; All falls through to the query by date
    // alone.
    switch (kind) {
        case ListKind::Department:
            return book.queryByDepartment(number, from, to, selection, progress);
        case ListKind::Area:
            return book.queryByArea(number, from, to, selection, progress);
        case ListKind::All:
            break;
    }
    return book.queryByDate(from, to, selection, progress);
}

std::optional<Period> steppedPeriod(const calendar::Calendar& calendar,
                                    platform::Services& services,
                                    const AppointmentSelection& selection, bool forward) {
    const PeriodKind kind = listPeriodKind(selection);
    if (kind == PeriodKind::All) {
        return std::nullopt;
    }
    // Beyond the first or last date there is no period; taking today's instead
    // (as a date outside the range is taken elsewhere) would jump the list.
    const std::int64_t from =
        forward ? std::int64_t{selection.toDate} + 1 : std::int64_t{selection.fromDate} - 1;
    if (from < calendar::kFirstDayNumber || from > calendar::kLastDayNumber) {
        return std::nullopt;
    }
    // One day past the edge is enough, since periodFor widens it to the full period: from a March
    // list, 1 April gives all of April, and the day before 1 March gives all of February. A week
    // that reaches past the calendar still ends in the message and nullopt.
    return periodFor(calendar, services, kind, static_cast<std::int32_t>(from));
}

}  // namespace appointments
