// appointments/conflict_check.h
//
// Timed appointments of one area never overlap; the check relies on that rule
// and looks only at the nearest neighbours of the wished time in the area index.
// Departments play no part; untimed appointments never conflict.

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_context.h"

namespace appointments {

struct ConflictOutcome {
    enum class Kind { Free, Shorter, Busy, Error };
    Kind kind = Kind::Free;
    int minutes = 0;  // Shorter: the longest duration that ends when the next begins
    friend bool operator==(const ConflictOutcome&, const ConflictOutcome&) = default;
};

// The appointment's own record (its recordNumber) never blocks it.
ConflictOutcome checkConflict(AppointmentBook& book, const Appointment& a);

}  // namespace appointments
