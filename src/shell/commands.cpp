/*
 * Connects the frame's command numbers to the modules that carry them out. The constructor
 * registers the handlers through wire; a handler that needs the book or the calendar asks the core
 * for it when the command comes, then passes the module a context built from the run's services,
 * settings and data. Contexts for calendar, list and overview windows are made on first use and
 * kept, as those windows stay open after the command; the others are made for one command. Missing
 * data leads to silence for the calendar commands and to a beep for those that use the book.
 */
#include "shell/commands.h"

#include "appointments/book_context.h"
#include "appointments/pack_book.h"
#include "calendar/calendar_file.h"
#include "resources/menu_table.h"
#include "settings/settings.h"
#include "ui/appointment/appointment_commands.h"
#include "ui/calendar/calculation_window.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/information_window.h"
#include "ui/calendar/name_list_dialog.h"
#include "ui/calendar/weekend_dialog.h"
#include "ui/clipboard/clipboard_commands.h"
#include "ui/followup/planning_commands.h"
#include "ui/ical/ical_commands.h"
#include "ui/list/appointment_list_window.h"
#include "ui/list/list_commands.h"
#include "ui/master_data/master_data_commands.h"
#include "ui/overview/overview_commands.h"
#include "ui/printing/printing_commands.h"
#include "ui/reminders/reminder_commands.h"
#include "ui/search/search_commands.h"
#include "ui/settings/settings_commands.h"

namespace shell {

namespace cw = ui;
namespace r = resources;

Commands::Commands(platform::Services& services, platform::FileSystem& files, MainFrame& frame,
                   CoreSubsystems& core)
    : m_services(services),
      m_files(files),
      m_frame(frame),
      m_core(core),
      m_notices(services, frame.window().windows()) {
    wire();
}

Commands::~Commands() {
    if (m_reminders) {
        // The frame holds a pointer to the scheduler, so it is cleared before the scheduler stops
        // and is destroyed with this object.
        m_frame.setBookWatcher(nullptr);
        m_reminders->stop();
    }
}

void Commands::startReminders(platform::Notifier& notifier, platform::Timer& timer) {
    if (!m_core.hasBook()) {
        return;
    }
    m_reminders.emplace(
        m_services, notifier, timer,
        [this](calendar::DayNumber day, std::vector<appointments::Appointment>& out) {
            // Checked again on each query, because shutdown releases the book while the scheduler
            // may still exist; false tells it that no list could be read.
            if (!m_core.hasBook()) {
                return false;
            }
            appointments::AppointmentSelection selection;
            if (!m_core.book().queryByDate(day, day, selection)) {
                return false;
            }
            out = selection.items();
            return true;
        });
    // The watcher points into m_reminders, so the optional must not be emptied while the frame
    // still has this pointer.
    m_frame.setBookWatcher(&*m_reminders);
    m_reminders->configure(m_core.settings().reminders);
}

cw::CalendarWindowContext* Commands::calendarContext() {
    if (!m_core.hasCalendar()) {
        return nullptr;
    }
    // Built once and then reused, so it relies on the calendar being loaded a single time per run,
    // as Application::start does.
    if (!m_calendarContext) {
        m_calendarContext.emplace(cw::CalendarWindowContext{m_services, m_frame.contextHelp(),
                                                            m_frame, m_notices, m_core.calendar(),
                                                            m_calculationStart});
    }
    return &*m_calendarContext;
}

void Commands::wire() {
    // A calendar window made by `make`; nothing without a loaded calendar.
    auto opening = [this](auto make) {
        // The maker is captured by value, since the handler runs long after this wrapper has
        // returned.
        return [this, make] {
            if (auto* context = calendarContext()) {
                m_frame.openChild(make(*context));
            }
        };
    };
    m_frame.setHandler(r::kCmdShowCalendar, opening(&cw::makeCalendarGridWindow));
    m_frame.setHandler(r::kCmdCalendarInfo, opening(&cw::makeInformationWindow));
    m_frame.setHandler(r::kCmdCalendarCalculation, opening(&cw::makeCalculationWindow));

    auto editing =
        [this](void (*edit)(platform::Services&, calendar::Calendar&, cw::CalendarNoticeSink&)) {
            // Adapts the four editing dialogs, which share one signature, to a handler without
            // arguments; without a calendar it does nothing, not even beep.
            return [this, edit] {
                if (m_core.hasCalendar()) {
                    edit(m_services, m_core.calendar(), m_notices);
                }
            };
        };
    m_frame.setHandler(r::kCmdEditWeekdays, editing(&cw::editWeekdayNames));
    m_frame.setHandler(r::kCmdEditMonths, editing(&cw::editMonthNames));
    m_frame.setHandler(r::kCmdEditWeekend, editing(&cw::editWeekend));
    m_frame.setHandler(r::kCmdEditHolidays, editing(&cw::editHolidays));
    m_frame.setHandler(r::kCmdSaveCalendar, [this] {
        if (m_core.hasCalendar()) {
            // The false stands where CoreSubsystems::askSaveCalendar passes true, so this command
            // saves without the question asked on closing.
            calendar::saveCalendar(m_core.calendar(), false, m_files, m_services);
        }
    });

    m_frame.setHandler(r::kCmdPack, [this] { pack(); });
    m_frame.setHandler(r::kCmdImportIcal, [this] {
        // No else branch is needed, as icalContext has already beeped when it returns nothing.
        if (auto context = icalContext()) {
            ui::importCalendarCommand(*context);
        }
    });

    // `run` on what the list windows work with; a beep without book or calendar.
    auto onLists = [this](auto run) {
        // listContext stays silent when it returns null, so the beep comes from here; the wrapper
        // takes functions and lambdas alike.
        return [this, run] {
            if (auto* context = listContext()) {
                run(*context);
            } else {
                m_services.beep();
            }
        };
    };
    m_frame.setHandler(r::kCmdNewList, onLists(&ui::openNewList));
    m_frame.setHandler(
        r::kCmdPlanFile, onLists([](ui::ListWindowContext& context) {
            ui::PlanningContext planning{context.services, context.book, context.notices};
            ui::planFromBook(planning);
        }));
    m_frame.setHandler(r::kCmdNewAppointment,
                       [this] { withAppointmentDialogs(&ui::newAppointmentCommand); });
    m_frame.setHandler(r::kCmdFindFreeTime,
                       [this] { withAppointmentDialogs(&ui::freeSlotCommand); });

    m_frame.setHandler(r::kCmdDepartments, [this] { editMasterData(true); });
    m_frame.setHandler(r::kCmdAreas, [this] { editMasterData(false); });
    m_frame.setHandler(r::kCmdWorkingDay, [this] {
        ui::SettingsContext context = settingsContext();
        // A copy taken before the dialog, because the command changes the settings in place;
        // opening the dialog and leaving 8 to 17 as it was posts no notice.
        const settings::WorkingHours before = m_core.settings().workingHours;
        ui::workingHoursCommand(context);
        if (m_core.settings().workingHours != before) {
            m_notices.postWorkingHoursChanged();
        }
    });
    m_frame.setHandler(r::kCmdReminders, [this] {
        if (!m_core.hasBook()) {
            m_services.beep();
            return;
        }
        ui::SettingsContext context = settingsContext();
        // The dialog stands first in the condition, so it runs even when startReminders made no
        // scheduler; an existing one is reconfigured only after the command returns true.
        if (ui::remindersCommand(context, m_core.areas()) && m_reminders) {
            m_reminders->configure(m_core.settings().reminders);
        }
    });
    m_frame.setHandler(r::kCmdCharacterSet, [this] {
        if (!m_core.hasBook()) {
            m_services.beep();
            return;
        }
        ui::SettingsContext context = settingsContext();
        const master_data::ListFiles listFiles = m_core.listFiles();
        ui::characterSetCommand(context, m_core.book(), listFiles, m_core.departments(),
                                m_core.areas());
    });
    m_frame.setHandler(r::kCmdPrinterSetup, [this] {
        if (m_printers) {
            ui::printerSetupCommand(m_services, *m_printers);
        } else {
            m_services.beep();
        }
    });
    m_frame.setHandler(r::kCmdSearchText, onLists(&ui::searchTextCommand));
    m_frame.setHandler(r::kCmdPaste, onLists(&ui::pasteFromClipboard));
    m_frame.setHandler(r::kCmdNewOverview, [this] {
        if (auto* context = overviewContext()) {
            // The command may return no window, in which case nothing opens and nothing beeps; the
            // beep below is for a missing book or calendar.
            if (auto window = ui::newDayOverviewCommand(*context, m_notices)) {
                m_frame.openChild(std::move(window));
            }
        } else {
            m_services.beep();
        }
    });
}

ui::OverviewContext* Commands::overviewContext() {
    if (!m_core.hasBook() || !m_core.hasCalendar()) {
        return nullptr;
    }
    if (!m_overviewContext) {
        m_overviewContext.emplace(ui::OverviewContext{m_services, m_frame.contextHelp(), m_frame,
                                                      m_frame.window().windows(), bookContext(),
                                                      appointmentEditor()});
    }
    return &*m_overviewContext;
}

ui::ListWindowContext* Commands::listContext() {
    if (!m_core.hasBook() || !m_core.hasCalendar()) {
        return nullptr;
    }
    // Later calls return this same object, so hooks that a caller sets on it stay in force. The
    // hooks made here capture this Commands object; those for copying, printing and exporting
    // receive the window they act on.
    if (!m_listContext) {
        m_listContext.emplace(ui::ListWindowContext{
            m_services, m_frame.contextHelp(), m_frame, m_frame.window().windows(), bookContext(),
            m_core.departments(), m_notices, m_listRequest,
            [this](std::unique_ptr<platform::DocumentWindow> window) {
                m_frame.openChild(std::move(window));
            },
            ui::ListWindowHooks{appointmentEditor(),
                                [this](ui::AppointmentListWindow& window) {
                                    return ui::copyMarkedLines(m_services, window);
                                },
                                [this](ui::AppointmentListWindow& window) { printList(window); },
                                [this](ui::AppointmentListWindow& window) {
                                    if (auto context = icalContext()) {
                                        ui::exportListCommand(*context, window.title(),
                                                              window.selection());
                                    }
                                }}});
    }
    return &*m_listContext;
}

// Returned by value and made anew for each command; an empty result means the beep has already
// sounded, so callers just stop.
std::optional<ui::IcalContext> Commands::icalContext() {
    if (!bookAndCalendarOrBeep()) {
        return std::nullopt;
    }
    return ui::IcalContext{m_services,           m_files,        bookContext(),
                           m_core.departments(), m_core.areas(), m_notices};
}

void Commands::printList(ui::AppointmentListWindow& window) {
    // The book is not checked, since the lines to print come from the window's own selection.
    if (!m_printers || !m_core.hasCalendar()) {
        m_services.beep();
        return;
    }
    ui::PrintContext context{m_services,
                             m_files,
                             settings::settingsFilePath(m_files, m_core.programDirectory()),
                             m_core.settings().print,
                             *m_printers,
                             m_core.calendar(),
                             m_core.departments(),
                             m_core.areas()};
    ui::printListCommand(context, window.title(), window.selection());
}

// Hands out the core's own settings, which is how the handlers above see a change in
// m_core.settings() once a command returns.
ui::SettingsContext Commands::settingsContext() {
    return {m_services, m_files, settings::settingsFilePath(m_files, m_core.programDirectory()),
            m_core.settings()};
}

void Commands::editMasterData(bool departments) {
    // The calendar is required as well as the book, because bookContext uses both.
    if (!bookAndCalendarOrBeep()) {
        return;
    }
    ui::MasterDataContext context{m_services, bookContext(), m_core.departments(), m_core.areas(),
                                  m_core.listFiles()};
    ui::editMasterData(context, departments ? ui::MasterList::Departments : ui::MasterList::Areas);
}

void Commands::pack() {
    if (!bookAndCalendarOrBeep()) {
        return;
    }
    appointments::BookContext context = bookContext();
    appointments::packBook(context);
}

bool Commands::bookAndCalendarOrBeep() {
    // Both must be there: with a book but no calendar it still beeps and returns false.
    if (m_core.hasBook() && m_core.hasCalendar()) {
        return true;
    }
    m_services.beep();
    return false;
}

// Reads the current working hours at each call, so a command given after the working-day dialog
// gets the new ones.
appointments::BookContext Commands::bookContext() {
    return {m_core.book(), m_frame, m_core.areas(), m_core.calendar(),
            m_core.settings().workingHours};
}

ui::AppointmentEditContext Commands::appointmentEditContext() {
    return {m_services, m_core.calendar(), m_notices, m_core.departments(), m_core.areas()};
}

ui::AppointmentEditor Commands::appointmentEditor() {
    // The edit context is made when a window edits an appointment, not when the hook is handed
    // out, so it is taken from the core's state at that time.
    return [this](appointments::Appointment& a) {
        return ui::editAppointment(appointmentEditContext(), a);
    };
}

void Commands::withAppointmentDialogs(bool (*command)(const ui::AppointmentEditContext&,
                                                      appointments::BookContext&)) {
    if (!bookAndCalendarOrBeep()) {
        return;
    }
    // Both contexts live only for this call, so the command must be done with them when it
    // returns; its result is not used.
    const ui::AppointmentEditContext edit = appointmentEditContext();
    appointments::BookContext book = bookContext();
    command(edit, book);
}

}  // namespace shell
