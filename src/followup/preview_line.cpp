/*
 * Builds one preview line from a day number by adding the weekday, the date text and the first
 * holiday entry in turn, leaving out what the calendar cannot supply.
 */
#include "followup/preview_line.h"

#include "calendar/calendar.h"

namespace followup {

std::string previewLine(const calendar::Calendar& calendar, calendar::DayNumber day) {
    std::string line;
    const calendar::CalendarDate date = calendar.dateOf(day);
    const auto& names = calendar.weekdayNames();
    if (!names.empty()) {
        // The cast turns a negative weekday into a huge index, so this one test below rejects both
        // ends; only "., " is then written.
        const auto w = static_cast<std::size_t>(calendar.weekday(date.day, date.month, date.year));
        if (w < names.size()) {
            line += names[w].substr(0, 2);
        }
        line += "., ";
    }
    line += calendar::dateText(day);
    const calendar::HolidayEntries entries =
        calendar.holidayEntries(calendar.dayOfYear(date.day, date.month, date.year), date.year);
    const int first = entries[0];
    if (first >= 0 && static_cast<std::size_t>(first) < calendar.holidays().size()) {
        line += " (" +
                calendar.holidays()[static_cast<std::size_t>(first)].name.substr(
                    0, kPreviewHolidayLength) +
                ")";
    }
    return line;
}

}  // namespace followup
