// EDITTERM: the appointment dialog, where the user enters or changes one appointment.
//
// The dialog edits copies of the appointment's text, date, start, duration, area,
// department and follow-up rule; the appointment itself changes only when the
// user confirms with valid input. Storing it is the caller's business (normally
// appointments::storeAppointment).
//
// Checks at "O&k": the start is empty (no time of day) or a time on the 5-minute
// grid (util::parseTime, which shows its message); a timed appointment needs a
// duration that is a whole number, at least 5, divisible by 5 and ends by
// midnight ("Dauer ungültig (5 - %d in 5-min-Schritten)!" with the largest
// duration that still fits). An appointment without time keeps whatever whole
// number the duration field holds, and its previous duration when the field
// holds none. The text is cut to 100 characters.

#pragma once
#include "appointments/appointment.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

namespace appointment_form {
inline constexpr int kHelpContext = 506;
inline constexpr int kText = 101;        // edit, 255 characters (100 are stored)
inline constexpr int kDateButton = 111;  // "&Datum:"
inline constexpr int kDate = 102;        // the date as dateText
inline constexpr int kStart = 103;       // edit, 5 characters; empty: no time
inline constexpr int kDuration = 104;    // edit, 4 characters; minutes
inline constexpr int kAreaButton = 105;
inline constexpr int kDepartmentButton = 106;
inline constexpr int kAreaName = 107;
inline constexpr int kDepartmentName = 108;
inline constexpr int kFollowUpButton = 109;  // "&Wiedervorlage:"
inline constexpr int kFollowUp = 110;        // the rule in words
inline constexpr int kTextLimit = 255;
inline constexpr int kStartLimit = 5;
inline constexpr int kDurationLimit = 4;
}  // namespace appointment_form

const platform::FormTemplate& appointmentForm();

// What the dialog works with. Everything must outlive the call.
struct AppointmentEditContext {
    platform::Services& services;
    calendar::Calendar& calendar;  // dates, weekday and holiday names
    CalendarNoticeSink& notices;   // for the date dialog
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
};

// BERSEL over the context's areas: the chosen area, or nullptr when the user
// cancelled. EDITTERM and WUNSCHDLG choose their area with it.
const master_data::Area* chooseArea(const AppointmentEditContext& context);

// Runs EDITTERM on `appointment`. True when the user confirmed with valid input;
// the appointment's text, date, start, duration, area, department and recurrence
// are then the dialog's. False (appointment unchanged, byte for byte) when the
// user cancelled or closed the dialog. Its record number and delete wish are
// never touched.
bool editAppointment(const AppointmentEditContext& context, appointments::Appointment& appointment);

}  // namespace ui
