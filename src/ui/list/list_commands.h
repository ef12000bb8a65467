// ui/list/list_commands.h
//
// Opening appointment lists: command 116 ("&Neu...\tF3") through LISTSELDLG
// and the remembered request, and a list of any given selection for the
// features that make their own (the text search opens one of its hits, titled
// "Gesamt - \"...\"", with periodKind 0 and listKind 0: it steps and prints as
// a list of all dates, see appointments/list_period.h).

#pragma once
#include <string>

#include "appointments/appointment_selection.h"
#include "ui/list/list_window_context.h"

namespace ui {

// Command 116: LISTSELDLG, then the list of the chosen period and scope. An
// empty result opens an empty list; a period outside the calendar's range
// (message) or a failed query opens none.
void openNewList(ListWindowContext& context);

// Opens a window of the selection with this title (ANSI) in the frame.
void openAppointmentList(ListWindowContext& context, std::string title,
                         appointments::AppointmentSelection selection);

// The list of the request's period and scope as a new, unopened window;
// nullptr when the period is outside the range (after the message) or the
// query failed.
std::unique_ptr<AppointmentListWindow> makeRequestedList(ListWindowContext& context,
                                                         const appointments::ListRequest& request);

}  // namespace ui
