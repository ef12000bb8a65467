/*
 * Stores one appointment in a fixed order: conflict check, backup, keys and record, then the sync.
 * A change goes through two versions, the one read back from the book and a copy of the caller's.
 * The first read or write of the book that fails ends the call, so the listener hears of a new
 * version only after its keys and record went through.
 */
#include "appointments/store_appointment.h"

#include "appointments/conflict_dialog.h"

namespace appointments {

bool storeAppointment(BookContext& context, Appointment& a) {
    return storeAppointmentResult(context, a) == StoreResult::Stored;
}

StoreResult storeAppointmentResult(BookContext& context, Appointment& a) {
    AppointmentBook& book = context.book;
    if (!a.deleteRequested && a.hasTime()) {
        const ConflictOutcome outcome = checkConflict(book, a);
        if (outcome.kind == ConflictOutcome::Kind::Error) {
            return StoreResult::Failed;
        }
        if (!resolveConflict(context, a, outcome)) {
            return StoreResult::Refused;
        }
    }
    book.makeBackupIfNeeded();
    Appointment n = a;
    if (a.recordNumber == 0) {
        if (!book.addAppointment(a)) {
            return StoreResult::Failed;
        }
        context.listener.appointmentAdded(a);
    } else {
        // The keys to remove are built from the record as stored: the caller's version may already
        // carry another date, whose keys are not in the index.
        Appointment o;
        o.recordNumber = a.recordNumber;
        if (!book.readAppointment(o)) {
            return StoreResult::Failed;
        }
        if (o.status != 0) {
            return StoreResult::Refused;
        }
        context.listener.appointmentRemoved(o);
        if (!book.removeKeys(o)) {
            return StoreResult::Failed;
        }
        if (n.deleteRequested) {
            if (!book.deleteRecord(n.recordNumber)) {
                return StoreResult::Failed;
            }
        } else {
            // Status 0 marks a record in use; it is set on the copy, so the caller's a keeps its
            // own.
            n.status = 0;
            if (!book.addKeys(n) || !book.writeAppointment(n)) {
                return StoreResult::Failed;
            }
            context.listener.appointmentAdded(n);
        }
    }
    book.setModified(true);
    // Only a change on the disk is a stored one.
    return book.syncDataFile() ? StoreResult::Stored : StoreResult::Failed;
}

}  // namespace appointments
