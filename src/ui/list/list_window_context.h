// ui/list/list_window_context.h
//
// What the appointment list windows and their commands need of the program:
// the services, the frame's context help, menu and window system, the book
// with what storing needs, the department list, the calendar notices (for the
// date dialog), the one remembered list request, and the hooks through which
// other features plug into the list windows. The application owns all of it;
// it must outlive every list window.

#pragma once
#include <functional>
#include <memory>

#include "appointments/book_context.h"
#include "appointments/list_period.h"
#include "master_data/department_list.h"
#include "platform/context_help.h"
#include "platform/document_window.h"
#include "platform/frame_menu.h"
#include "platform/services.h"
#include "resources/menu_table.h"
#include "ui/calendar/calendar_notice_sink.h"

namespace ui {

class AppointmentListWindow;

// Features that come with their own commands plug in here. A hook left empty
// makes its command beep.
struct ListWindowHooks {
    // Command 106: edits the copy; true when the user confirmed (the window
    // stores it then).
    std::function<bool(appointments::Appointment&)> editAppointment;
    // Command 135, and the first half of 134: puts the window's marked
    // appointments (AppointmentListWindow::markedAppointments) on the clipboard;
    // false when nothing was put there (134 then deletes nothing).
    std::function<bool(AppointmentListWindow&)> copyToClipboard;
    // Command 119: prints the window's list.
    std::function<void(AppointmentListWindow&)> printList;
    // Command 160: exports the window's list as an iCalendar file.
    std::function<void(AppointmentListWindow&)> exportList;
};

struct ListWindowContext {
    platform::Services& services;
    platform::ContextHelp& help;
    platform::FrameMenu& frameMenu;
    platform::WindowSystem& windows;
    appointments::BookContext book;
    const master_data::DepartmentList& departments;
    CalendarNoticeSink& notices;
    appointments::ListRequest& request;
    // Hands a new window to the frame, which opens it and owns it from then on.
    std::function<void(std::unique_ptr<platform::DocumentWindow>)> openWindow;
    ListWindowHooks hooks;
};

}  // namespace ui
