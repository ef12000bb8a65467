/*
 * Builds display rows by asking the calendar for single figures and padding them to fixed widths.
 * informationLines turns the day number into a date first and takes the other rows from that date
 * or from the number itself. calculationLines gets its numbers from calculationFigures, which
 * checks both day numbers before workingDaysBetween may convert them to dates. No state is kept
 * here between calls.
 */
#include "calendar/calendar_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "calendar/moon.h"
#include "resources/string_table.h"

namespace calendar {
namespace {

// Pads with leading blanks and never cuts: 5 in width 3 gives two blanks and the 5, while 1234 in
// width 3 stays 1234.
std::string rightAligned(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*ld", width, value);
    return text;
}

// Supplies the closing bracket for the one informationLines opens. Cache slots are filled from the
// first, so a first slot of -1 means the day has no entry at all. Whether the holiday is active is
// not looked at here.
std::string holidayText(const calendar::Calendar& calendar, const calendar::CalendarDate& date) {
    const int dayOfYear = calendar.dayOfYear(date.day, date.month, date.year);
    const int first = calendar.holidayEntries(dayOfYear, date.year)[0];
    const auto& holidays = calendar.holidays();
    if (first >= 0 && static_cast<std::size_t>(first) < holidays.size()) {
        return holidays[static_cast<std::size_t>(first)].name + ")";
    }
    return "kein Feiertag)";
}

// The running count through the last day of the last month is the total for the year.
int workingDaysUpToEndOfYear(const calendar::Calendar& calendar, int year) {
    const int month = calendar.monthCount(year);
    return calendar.workingDaysOfYearUpTo(calendar.daysInMonth(month, year), month, year);
}

}  // namespace

std::vector<std::string> informationLines(const calendar::Calendar& calendar,
                                          calendar::DayNumber day) {
    const calendar::CalendarDate d = calendar.dateOf(day);
    std::vector<std::string> lines;

    lines.push_back(calendar.weekdayNameOf(day) + ", " +
                    calendar::dateTextOf(d.day, d.month, d.year) + " (" + holidayText(calendar, d));

    const calendar::MoonPhaseSet phases = calendar.moonPhases(d.month, d.year);
    lines.push_back(" VM: " + calendar::moonPhaseText(d.month, calendar::kFullMoons, phases));
    lines.push_back(" NM: " + calendar::moonPhaseText(d.month, calendar::kNewMoons, phases));

    lines.push_back(
        " " + rightAligned(calendar.dayOfYear(d.day, d.month, d.year), 3) + ". Tag d.J.,  " +
        rightAligned(calendar.workingDayOfMonth(d.day, d.month, d.year), 2) + ". Wt.d.M.,  " +
        rightAligned(calendar.workingDaysOfYearUpTo(d.day, d.month, d.year), 3) + ". Wt.d.J.");

    // The call needs its qualifier because the new local hides the function of the same name.
    const std::int32_t julianYear = calendar::julianYear(day);
    std::string week = " " + rightAligned(calendar.weekNumber(d.day, d.month, d.year), 2) +
                       ". Woche  " + (calendar.isLeapYear(d.year) ? "" : "kein ") +
                       "Schaltjahr  I: " + rightAligned(calendar::cycle15(julianYear), 2);
    if (calendar.typeLetter() == calendar::kTypeCalendar) {
        week += "  GZ: " + std::to_string(calendar.goldenNumber(d.year));
    }
    lines.push_back(week);

    lines.push_back(" Jul. Tag: " + rightAligned(day, 7) +
                    "   Jul. Jahr: " + rightAligned(julianYear, 4));
    return lines;
}

// Subtracts running counts, so the earlier date itself is left out and the argument order does not
// matter. With counts of 10 and 15 in one year the result is 5.
int workingDaysBetween(const calendar::Calendar& calendar, calendar::DayNumber a,
                       calendar::DayNumber b) {
    const calendar::CalendarDate lo = calendar.dateOf(std::min(a, b));
    const calendar::CalendarDate hi = calendar.dateOf(std::max(a, b));
    const auto upTo = [&calendar](const calendar::CalendarDate& date) {
        return calendar.workingDaysOfYearUpTo(date.day, date.month, date.year);
    };
    // Within one year the general sum below would count a whole year too many.
    if (lo.year == hi.year) {
        return upTo(hi) - upTo(lo);
    }
    // Starts with what is left of the first year. If that year has 250 working days and 248 are
    // used up by the earlier date, 2 remain; the full years between and the count of the later
    // date are then added.
    int count = workingDaysUpToEndOfYear(calendar, lo.year) - upTo(lo);
    for (int year = lo.year + 1; year < hi.year; ++year) {
        count += workingDaysUpToEndOfYear(calendar, year);
    }
    return count + upTo(hi);
}

CalculationFigures calculationFigures(const calendar::Calendar& calendar, calendar::DayNumber start,
                                      calendar::DayNumber current) {
    CalculationFigures figures;
    if (!calendar::dayNumberInRange(start) || !calendar::dayNumberInRange(current)) {
        return figures;
    }
    // Keeps the division below from dividing by zero when the header holds no weekday names. Weeks
    // are whole ones: 17 days with 7 weekdays give 2.
    const int week = std::max(1, static_cast<int>(calendar.header().weekdayNameCount));
    figures.valid = true;
    figures.days = std::labs(static_cast<long>(current) - start);
    figures.workingDays = workingDaysBetween(calendar, start, current);
    figures.weeks = figures.days / week;
    return figures;
}

std::string calculationHeading(calendar::DayNumber start, calendar::DayNumber current) {
    return calendar::dateText(start) + " - " + calendar::dateText(current);
}

std::vector<std::string> calculationLines(const calendar::Calendar& calendar,
                                          calendar::DayNumber start, calendar::DayNumber current) {
    const CalculationFigures figures = calculationFigures(calendar, start, current);
    if (!figures.valid) {
        return {resources::loadString(22)};
    }
    // The units are paired with the figures by position: days, working days, weeks.
    return {
        calculationHeading(start, current),
        "",
        "= " + rightAligned(figures.days, 7) + kCalculationUnits[0],
        "= " + rightAligned(figures.workingDays, 7) + kCalculationUnits[1],
        "= " + rightAligned(figures.weeks, 7) + kCalculationUnits[2],
    };
}

}  // namespace calendar
