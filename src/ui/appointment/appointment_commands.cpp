/*
 * Creates appointments on command: a draft is filled from the calendar's current date and the
 * first area, passes through dialogs and is stored in the book as the last step. A step before
 * that which returns false ends the command with nothing stored. The free slot command puts a wish
 * dialog and a search in front of the editing.
 */
#include "ui/appointment/appointment_commands.h"

#include "appointments/free_slot_dialog.h"
#include "appointments/store_appointment.h"
#include "ui/appointment/wish_dialog.h"
#include "util/messages.h"

namespace ui {
namespace {
constexpr int kNoAreaYet = 1300;
}  // namespace

appointments::Appointment newAppointment(const calendar::Calendar& calendar,
                                         const master_data::AreaList& areas) {
    appointments::Appointment a;
    a.date = calendar.currentDate();
    if (const master_data::Area* first = areas.itemAt(0)) {
        a.department = first->department;
    }
    return a;
}

bool newAppointmentCommand(const AppointmentEditContext& context, appointments::BookContext& book) {
    appointments::Appointment a = newAppointment(context.calendar, context.areas);
    // Without areas the draft keeps its default area, department and duration, and the edit dialog
    // still opens.
    if (const master_data::Area* first = context.areas.itemAt(0)) {
        a.area = first->number;
        a.department = first->department;
        a.duration = first->normalDuration;
    }
    if (!editAppointment(context, a)) {
        return false;
    }
    return appointments::storeAppointment(book, a);
}

bool freeSlotCommand(const AppointmentEditContext& context, appointments::BookContext& book) {
    const master_data::Area* first = context.areas.itemAt(0);
    // Unlike newAppointmentCommand, this needs an area to start from, so an empty list is refused
    // with a message before any dialog opens.
    if (first == nullptr) {
        util::attentionMessage(context.services, kNoAreaYet, platform::Icon::Warning);
        return false;
    }
    appointments::Appointment a = newAppointment(context.calendar, context.areas);
    a.area = first->number;
    if (!askWish(context, a)) {
        return false;
    }
    if (!appointments::findFreeSlot(book, a)) {
        return false;
    }
    if (!editAppointment(context, a)) {
        return false;
    }
    return appointments::storeAppointment(book, a);
}

}  // namespace ui
