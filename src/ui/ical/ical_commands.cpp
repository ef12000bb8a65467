/*
 * Carries out the two iCalendar commands, one writing a list's appointments to a file and one
 * bringing a file's events into the book. Export turns the selection into one text and writes it.
 * Import reads its text twice: once to learn whether the file is sound and whether recurrences
 * were expanded, then again with the department, area and end date the user gave. Only the events
 * of the second reading are stored, inside one batch. Until then, cancelling a dialog ends the
 * command without a message and with the book unchanged.
 */
#include "ui/ical/ical_commands.h"

#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "ical/calendar_file.h"
#include "ical/ical_export.h"
#include "ical/ical_import.h"
#include "ical/local_zone.h"
#include "master_data/item_chooser_dialog.h"
#include "platform/charset.h"
#include "resources/string_table.h"
#include "ui/calendar/date_dialog.h"
#include "ui/proposed_file_name.h"

namespace ui {
namespace {

// The strings loaded with loadStringWith take one value, a count or a path; the others are used as
// they stand.
constexpr int kNotHeldString = 4609;
constexpr int kTakenString = 4610;
constexpr int kExportedString = 4611;
constexpr int kFilterString = 4612;
constexpr int kExportCaption = 4613;
constexpr int kImportCaption = 4614;
constexpr int kNotWrittenString = 4615;
constexpr int kNotReadString = 4616;
constexpr int kUntilPrompt = 4617;
constexpr int kRefusedString = 4618;
// Message boxes are as wide as their text; a short caption is not cut off.
constexpr int kBoxCaption = 4619;
constexpr int kStoreFailedString = 4620;
// At most this many left-out events are named in the closing message.
constexpr std::size_t kNamedProblems = 8;

// The closing word of a command; the file dialogs name the command itself.
void tell(platform::Services& services, const std::string& text, platform::Icon icon) {
    services.messageBox({text, resources::loadString(kBoxCaption), icon, platform::Buttons::Ok});
}

}  // namespace

std::string icalFileNameFor(std::string_view listTitle) {
    return proposedFileName(listTitle, "/\\\"", ".ics");
}

void exportListCommand(IcalContext& context, std::string_view listTitle,
                       const appointments::AppointmentSelection& selection) {
    const std::optional<std::string> path = context.services.askSaveFileName(
        resources::loadString(kExportCaption), icalFileNameFor(listTitle),
        resources::loadString(kFilterString));
    if (!path) {
        return;
    }
    const std::string text =
        ical::exportCalendar({selection.items(), context.book.calendar, context.departments,
                              context.areas, ical::machineZoneName(), context.services.now()});
    // Zero means written. The path from the dialog is ANSI: the file system gets it as UTF-8,
    // while the messages show it unconverted.
    if (ical::writeCalendarFile(context.files, platform::ansiToUtf8(*path), text) != 0) {
        tell(context.services, resources::loadStringWith(kNotWrittenString, *path),
             platform::Icon::Warning);
        return;
    }
    tell(context.services,
         resources::loadStringWith(kExportedString, std::to_string(selection.items().size())) +
             ":\n" + *path,
         platform::Icon::Information);
}

void importCalendarCommand(IcalContext& context) {
    platform::Services& services = context.services;
    const std::optional<std::string> path = services.askOpenFileName(
        resources::loadString(kImportCaption), resources::loadString(kFilterString));
    if (!path) {
        return;
    }
    std::string text;
    if (ical::readCalendarFile(context.files, platform::ansiToUtf8(*path), text) != 0) {
        tell(services, resources::loadStringWith(kNotReadString, *path), platform::Icon::Warning);
        return;
    }
    ical::ImportOptions options;
    options.zone = ical::machineZoneName();
    // The first reading expands up to the calendar's last day; the end date is asked for later,
    // and only if this reading expanded something.
    options.expandUntil = context.book.calendar.lastDayNumber();
    // A first reading shows whether the file is sound and needs an end date.
    ical::ImportResult read = ical::readCalendar(text, context.book.calendar, options);
    // Checked before the choosers open, so nobody picks a department and an area for a file that
    // cannot be taken.
    if (read.fileProblem) {
        tell(services, *read.fileProblem, platform::Icon::Warning);
        return;
    }
    const std::int16_t department = master_data::chooseItem(services, context.departments,
                                                            resources::loadString(kImportCaption));
    if (department == master_data::NoSelection) {
        return;
    }
    const std::int16_t area =
        master_data::chooseItem(services, context.areas, resources::loadString(kImportCaption));
    if (area == master_data::NoSelection) {
        return;
    }
    options.department = department;
    options.area = area;
    // When nothing was expanded, no date is asked for and the calendar's last day stays the limit.
    // A date of 0 means that none was given.
    if (read.expanded) {
        const calendar::DayNumber until = askDate(services, context.book.calendar, context.notices,
                                                  resources::loadString(kUntilPrompt));
        if (until == 0) {
            return;
        }
        options.expandUntil = until;
    }
    // Replaces the first result entirely, so the counts and problems reported below also belong to
    // this reading.
    read = ical::readCalendar(text, context.book.calendar, options);
    int stored = 0;
    int refused = 0;
    bool failed = false;
    appointments::SyncBatch batch(context.book.book);
    for (ical::ImportedEvent& event : read.events) {
        for (appointments::Appointment& a : event.appointments) {
            // A conflict is asked about; "Abbrechen" there leaves this one out.
            // A failed store was told by the book (the input/output error
            // question); nothing more goes onto a failing disk.
            const appointments::StoreResult result =
                appointments::storeAppointmentResult(context.book, a);
            // A refused appointment is counted and the loop goes on with the next one; any result
            // other than Stored or Refused ends the import.
            if (result == appointments::StoreResult::Stored) {
                ++stored;
            } else if (result == appointments::StoreResult::Refused) {
                ++refused;
            } else {
                failed = true;
                break;
            }
        }
        // The break above leaves only this event's appointments; this one leaves the remaining
        // events too.
        if (failed) {
            break;
        }
    }
    // The batch has to end before the report is put together: a failure here counts as a failed
    // import even if every single store succeeded.
    if (!batch.end()) {
        failed = true;
    }
    // The count of stored appointments is given even after a failure, since those before it were
    // counted already. Each further line appears only when it has something to tell.
    std::string report = resources::loadStringWith(kTakenString, std::to_string(stored)) + ".";
    if (failed) {
        report += "\n" + resources::loadString(kStoreFailedString) + ".";
    }
    if (refused > 0) {
        report += "\n" + resources::loadStringWith(kRefusedString, std::to_string(refused)) + ".";
    }
    if (read.notHeld > 0) {
        report +=
            "\n" + resources::loadStringWith(kNotHeldString, std::to_string(read.notHeld)) + ".";
    }
    // With 10 problems the first 8 are named and "..." follows; with exactly 8 all are named and
    // no dots are added.
    for (std::size_t i = 0; i < read.problems.size() && i < kNamedProblems; ++i) {
        report += "\n" + read.problems[i];
    }
    if (read.problems.size() > kNamedProblems) {
        report += "\n...";
    }
    // Problems, refusals and a failure each turn the icon into a warning; a count in notHeld does
    // not do so by itself.
    tell(services, report,
         read.problems.empty() && refused == 0 && !failed ? platform::Icon::Information
                                                          : platform::Icon::Warning);
}

}  // namespace ui
