// appointments/store_appointment.h
//
// The one way an appointment is added, changed or deleted. A timed appointment
// that is not being deleted is checked for conflicts first (TERMANPASSEN).
// Before the first change of a run PLAN.TER is copied to PLAN.TE~. The listener
// hears appointmentRemoved with the stored version and appointmentAdded with
// the new one, synchronously, before this returns.

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_context.h"

namespace appointments {

// Added when recordNumber is 0, deleted when deleteRequested, changed otherwise.
// True when something was stored; a.recordNumber is set for a new appointment.
// A stored appointment whose record is free already is refused (false), since
// freeing it again would corrupt the chain of freed records.
bool storeAppointment(BookContext& context, Appointment& a);

enum class StoreResult {
    Stored,
    // A conflict that the user did not resolve, or a change of a record that
    // is free already: nothing was written.
    Refused,
    // Reading or writing the book failed; the book has told the user.
    Failed,
};
// storeAppointment telling a refused appointment from a failed store, for a
// run of stores that goes on after the one but not after the other.
StoreResult storeAppointmentResult(BookContext& context, Appointment& a);

// A run of stores in one command: the book syncs once, when the scope ends,
// on every way out of it (an early return or an exception included), so
// nothing stored is left unsynced when the command returns.
class SyncBatch {
public:
    explicit SyncBatch(AppointmentBook& book) : m_book(book) { m_book.beginSyncBatch(); }
    ~SyncBatch() {
        if (!m_ended) {
            (void)m_book.endSyncBatch();
        }
    }
    SyncBatch(const SyncBatch&) = delete;
    SyncBatch& operator=(const SyncBatch&) = delete;
    // Ends the run now; false when its sync failed (the book told the user).
    bool end() {
        m_ended = true;
        return m_book.endSyncBatch();
    }

private:
    AppointmentBook& m_book;
    bool m_ended = false;
};

}  // namespace appointments
