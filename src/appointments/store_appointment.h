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

}  // namespace appointments
