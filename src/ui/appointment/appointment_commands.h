// The commands of the menu "&Termine" that make a new appointment: 105
// "&Neu...\tF2" and 111 "&Freien Termin suchen...".

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_context.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "ui/appointment/appointment_dialog.h"

namespace ui {

// A new appointment as every part of the program makes it: the calendar's
// current date, no time, 5 minutes, the department of the first area (0 when
// there is none), everything else zero, not stored yet.
appointments::Appointment newAppointment(const calendar::Calendar& calendar,
                                         const master_data::AreaList& areas);

// Command 105: a new appointment with the first area, its department and its
// normal duration, edited in EDITTERM and stored (with the conflict check) when
// confirmed. True when it was stored.
bool newAppointmentCommand(const AppointmentEditContext& context, appointments::BookContext& book);

// Command 111: the wish (WUNSCHDLG, starting with the first area), the free-slot
// search of the following week, EDITTERM on the time picked, and storing. With
// no area set up yet it says so and opens nothing. True when it was stored.
bool freeSlotCommand(const AppointmentEditContext& context, appointments::BookContext& book);

}  // namespace ui
