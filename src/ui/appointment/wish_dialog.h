// WUNSCHDLG: what a free time is wanted for: the first date to search, the
// duration and the area.

#pragma once
#include "appointments/appointment.h"
#include "platform/forms.h"
#include "ui/appointment/appointment_dialog.h"

namespace ui {

namespace wish_form {
inline constexpr int kHelpContext = 510;
inline constexpr int kDateButton = 101;  // "&Datum:"
inline constexpr int kDate = 102;        // the wished date
inline constexpr int kDuration = 103;    // edit, 5 characters, minutes
inline constexpr int kAreaButton = 104;  // "&Bereich:"
inline constexpr int kAreaName = 105;
inline constexpr int kDurationLimit = 5;
}  // namespace wish_form

const platform::FormTemplate& wishForm();

// Runs WUNSCHDLG on the appointment's date, duration and area. "&Datum:" asks
// for the wished date ("Gewünschtes Datum:"); "&Bereich:" chooses the area and
// puts its normal duration into the duration field. OK needs a duration (the
// field's first 4 characters) of 5 to 1440 minutes in steps of 5, else "Dauer
// ungültig (5 - 1440 in 5-Minuten-Schritten)!" and the dialog stays open. True
// at a valid OK: the appointment then has the wished date, duration and area,
// and its department is the area's. False leaves the appointment unchanged.
bool askWish(const AppointmentEditContext& context, appointments::Appointment& appointment);

}  // namespace ui
