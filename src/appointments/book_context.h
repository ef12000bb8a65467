// appointments/book_context.h
//
// What storing, the conflict dialog, the free-slot search and packing need
// besides the book: who hears of the changes, the areas (for their symbols),
// the calendar (weekday names and free days) and the working hours. The
// application owns all of them and passes this bundle in.

#pragma once
#include "appointments/appointment_book.h"
#include "appointments/book_listener.h"
#include "appointments/department_list.h"
#include "calendar/calendar.h"
#include "views/settings.h"

namespace appointments {

struct BookContext {
    AppointmentBook& book;
    BookListener& listener;
    const AreaList& areas;
    calendar::Calendar& calendar;
    const views::WorkingHours& workingHours;
};

}  // namespace appointments
