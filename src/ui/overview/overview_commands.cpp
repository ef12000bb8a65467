/*
 * Asks for a date and makes the day overview window for it; a date of 0 means none was given, and
 * no window results.
 */
#include "ui/overview/overview_commands.h"

#include "ui/calendar/date_dialog.h"

namespace ui {

std::unique_ptr<DayOverviewWindow> newDayOverviewCommand(OverviewContext& context,
                                                         CalendarNoticeSink& notices) {
    const calendar::DayNumber date =
        askDate(context.services, context.book.calendar, notices, "Datum:");
    if (date == 0) {
        return nullptr;
    }
    return makeDayOverviewWindow(context, date);
}

}  // namespace ui
