#include "appointments/store_appointment.h"

#include "appointments/conflict_dialog.h"

namespace appointments {

bool storeAppointment(BookContext& context, Appointment& a) {
    AppointmentBook& book = context.book;
    if (!a.deleteRequested && a.hasTime()) {
        const ConflictOutcome outcome = checkConflict(book, a);
        if (!resolveConflict(context, a, outcome)) {
            return false;
        }
    }
    book.makeBackupIfNeeded();
    Appointment n = a;
    if (a.recordNumber == 0) {
        if (!book.addAppointment(a)) {
            return false;
        }
        context.listener.appointmentAdded(a);
    } else {
        Appointment o;
        o.recordNumber = a.recordNumber;
        if (!book.readAppointment(o)) {
            return false;
        }
        if (o.status != 0) {
            return false;
        }
        context.listener.appointmentRemoved(o);
        if (!book.removeKeys(o)) {
            return false;
        }
        if (n.deleteRequested) {
            if (!book.deleteRecord(n.recordNumber)) {
                return false;
            }
        } else {
            n.status = 0;
            if (!book.addKeys(n) || !book.writeAppointment(n)) {
                return false;
            }
            context.listener.appointmentAdded(n);
        }
    }
    book.setModified(true);
    // Only a change on the disk is a stored one.
    return book.syncDataFile();
}

}  // namespace appointments
