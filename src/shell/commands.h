// shell/commands.h
//
// The frame's handlers for the commands that the subsystems carry out, wired to
// the run's real state. Create it after the application (before start); the
// handlers look at the state when the command comes, so a command given before
// its object exists does nothing harmful.
//
// Wired: the calendar windows and calendar editing (121, 122, 124, 126 to 130;
// nothing happens without a loaded calendar), packing (104), a new appointment
// list (116), the planning run over the book (112), the new appointment (105)
// and free-time search (111), the editing of departments and areas (101, 102),
// the working hours (103), the reminders (162), the character set (138) and a new day overview
// (131), the printer setup (120) and the list windows' print (119, through
// their hook), the text search (110), the paste (136) and the list windows'
// copy and cut (134, 135, through their hook); those that need the book beep
// without it. The list and overview windows carry their own commands.

#pragma once
#include <optional>

#include "appointments/book_context.h"
#include "platform/file_system.h"
#include "platform/notifier.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "reminders/reminder_scheduler.h"
#include "shell/core_subsystems.h"
#include "shell/main_frame.h"
#include "ui/appointment/appointment_dialog.h"
#include "ui/calendar/calendar_window_context.h"
#include "ui/calendar/window_notice_poster.h"
#include "ui/ical/ical_commands.h"
#include "ui/list/list_window_context.h"
#include "ui/overview/day_overview_window.h"
#include "ui/settings/settings_commands.h"

namespace shell {

class Commands {
public:
    // All must outlive this object; it must outlive every window it opened.
    Commands(platform::Services& services, platform::FileSystem& files, MainFrame& frame,
             CoreSubsystems& core);
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    // After a start-up that opened the book: the reminders before today's
    // appointments run from now on with the settings of Kordavin.INI. Both must
    // outlive this object.
    void startReminders(platform::Notifier& notifier, platform::Timer& timer);

    [[nodiscard]] ui::CalendarNoticeSink& calendarNotices() { return m_notices; }
    // What the list windows work with (ui::openAppointmentList opens one of a
    // selection); nullptr without a calendar and a book. Features that plug into
    // the list windows set its hooks.
    ui::ListWindowContext* listContext();
    // The desktop's printing system for commands 119 and 120; without one both
    // beep. It must outlive this object.
    void setPrinterSystem(platform::PrinterSystem& printers) { m_printers = &printers; }

private:
    void wire();
    // The context of the calendar windows; nullptr (and nothing happens) without a
    // loaded calendar.
    ui::CalendarWindowContext* calendarContext();
    // The context of the day overview windows; nullptr without book or calendar.
    ui::OverviewContext* overviewContext();
    void pack();
    // True when the run has its book and its calendar; else false after a beep.
    bool bookAndCalendarOrBeep();
    // The book with the frame as its listener, the areas, the calendar and the
    // working hours. Precondition: the book and the calendar exist.
    appointments::BookContext bookContext();
    // What EDITTERM works with. Precondition: the book and the calendar exist.
    ui::AppointmentEditContext appointmentEditContext();
    // EDITTERM on an appointment of a list or overview window, for their edit command.
    ui::AppointmentEditor appointmentEditor();
    // Runs a command of the appointment dialogs on the run's book, lists and
    // calendar; beeps when the book or the calendar is missing.
    void withAppointmentDialogs(bool (*command)(const ui::AppointmentEditContext&,
                                                appointments::BookContext&));
    // Commands 101 and 102; beeps without a book.
    void editMasterData(bool departments);
    ui::SettingsContext settingsContext();
    // Command 119 for a list window.
    void printList(ui::AppointmentListWindow& window);
    // What the iCalendar commands need; none (after a beep) without book or calendar.
    std::optional<ui::IcalContext> icalContext();

    platform::Services& m_services;
    platform::FileSystem& m_files;
    MainFrame& m_frame;
    CoreSubsystems& m_core;
    ui::WindowNoticePoster m_notices;
    ui::CalculationStart m_calculationStart;
    std::optional<ui::CalendarWindowContext> m_calendarContext;
    appointments::ListRequest m_listRequest;
    std::optional<ui::ListWindowContext> m_listContext;
    std::optional<ui::OverviewContext> m_overviewContext;
    platform::PrinterSystem* m_printers = nullptr;
    std::optional<reminders::ReminderScheduler> m_reminders;
};

}  // namespace shell
