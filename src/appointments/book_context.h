// appointments/book_context.h
//
// What storing, the conflict dialog, the free-slot search and packing need
// besides the book: who hears of the changes, the areas (for their symbols),
// the calendar (weekday names and free days) and the working hours. The
// application owns all of them and passes this bundle in.

#pragma once
#include "appointments/appointment_book.h"
#include "appointments/book_listener.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "settings/settings.h"

namespace appointments {

struct BookContext {
    AppointmentBook& book;
    BookListener& listener;
    const master_data::AreaList& areas;
    calendar::Calendar& calendar;
    const settings::WorkingHours& workingHours;
};

}  // namespace appointments
