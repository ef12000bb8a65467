// TERMANPASSEN: what the user does when the wished time of an appointment is
// taken or too short.

#pragma once
#include "appointments/appointment.h"
#include "appointments/book_context.h"
#include "appointments/conflict_check.h"
#include "platform/forms.h"

namespace appointments {

// TERMANPASSEN: static 103 (the appointment, two lines), static 101 (the
// problem), icon 102; &Abbrechen 2, &Freien Termin suchen 1 (default),
// &Dauer anpassen 3.
inline constexpr int kConflictAppointment = 103;
inline constexpr int kConflictProblem = 101;
inline constexpr int kConflictIcon = 102;
inline constexpr int kConflictCancel = 2;
inline constexpr int kConflictFindFree = 1;
inline constexpr int kConflictAdjust = 3;
const platform::FormTemplate& conflictForm();

// TERMANPASSEN for Busy (without "&Dauer anpassen") and Shorter. True when a may
// now be stored: Free; or the user shortened it to the minutes that fit; or
// picked a free time (date and start changed). False for Error and when the user
// gave up.
bool resolveConflict(BookContext& context, Appointment& a, const ConflictOutcome& outcome);

}  // namespace appointments
