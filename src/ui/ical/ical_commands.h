// ui/ical/ical_commands.h
//
// The planner's iCalendar commands: 160 "&Exportieren (iCalendar)..." in the
// list menu writes the active list window's appointments into a file the
// user names; 161 "&Importieren (iCalendar)..." in "&Datei" reads a file the
// user chooses into the book, asking for the department and area of events
// from elsewhere (ABTSEL, BERSEL) and, where a recurrence has to be expanded,
// for its last date (DATEDLG). Every appointment is stored through
// storeAppointment, so a conflict is asked about (TERMANPASSEN). A message box
// tells what was done and what was left out.

#pragma once
#include <string>

#include "appointments/appointment_selection.h"
#include "appointments/book_context.h"
#include "master_data/department_list.h"
#include "platform/file_system.h"
#include "platform/services.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

struct IcalContext {
    platform::Services& services;
    platform::FileSystem& files;
    appointments::BookContext book;
    const master_data::DepartmentList& departments;
    const master_data::AreaList& areas;
    CalendarNoticeSink& notices;
};

// The file name proposed for a list's export: its title made fit for a file
// name, with ".ics".
[[nodiscard]] std::string icalFileNameFor(std::string_view listTitle);

void exportListCommand(IcalContext& context, std::string_view listTitle,
                       const appointments::AppointmentSelection& selection);
void importCalendarCommand(IcalContext& context);

}  // namespace ui
