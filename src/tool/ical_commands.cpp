// kdwtool export and the iCalendar form of kdwtool import.
#include <algorithm>
#include <optional>

#include "appointments/list_period.h"
#include "ical/calendar_file.h"
#include "ical/ical_export.h"
#include "ical/ical_import.h"
#include "ical/local_zone.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/book_session.h"
#include "tool/commands.h"
#include "tool/tool_text.h"

namespace tool {
namespace {

using session::CheckedStore;
using session::DepartmentAreaOptions;
using session::finishImport;
using session::Session;
using session::shownAppointment;
using session::storeUnlessConflict;

// What follows a problem with the arguments of an iCalendar import.
constexpr int kIcalImportUsage = 4919;

}  // namespace

// Compares the last four characters without regard to case, so "Termine.ICS" counts. Shorter names
// must leave first: size() - 4 is unsigned and would wrap to a huge position, on which substr
// throws.
bool isCalendarFileName(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string tail = name.substr(name.size() - 4);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a UTF-8 umlaut would be where char is signed.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return tail == ".ics";
}

// Reads all arguments before it opens a session, so a usage error does not touch the book. The
// appointments are then selected and turned into text in memory, and the file is written last.
int runExport(ToolContext& c, const Arguments& args) {
    std::optional<std::string> file;
    // Without --from and --to the period reaches from 0 to the last date a list can have; each
    // option replaces one end of it.
    std::int32_t from = 0;
    std::int32_t to = appointments::kLastListDate;
    DepartmentAreaOptions choice;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--from" || a == "--to") {
            if (i + 1 >= args.size()) {
                return usageError(c, toolText(4837, {a}));
            }
            const std::string& value = args[++i];
            const auto d = session::readDate(c, value);
            if (!d) {
                return usageError(c, badDate(value));
            }
            (a == "--from" ? from : to) = *d;
        } else if (DepartmentAreaOptions::isOption(a)) {
            if (const auto problem = choice.read(args, i)) {
                return usageError(c, *problem);
            }
        } else if (!file && !a.starts_with("--")) {
            // The first argument that is no option becomes the file name; a second one falls
            // through to the error below.
            file = a;
        } else {
            return usageError(c, toolText(4832, {a}));
        }
    }
    // An empty argument ("") is taken as a file name by the loop, so it has to be refused here
    // like a missing one.
    if (!file || file->empty()) {
        return usageError(c, toolText(4831, {"DATEI"}));
    }
    if (choice.department && choice.area) {
        return usageError(c, toolText(4839));
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    appointments::AppointmentSelection selection;
    if (!session.select(choice, from, to, selection)) {
        return kExitFailure;
    }
    // The text is made while the session is still open, because it draws on the session's calendar
    // and on the lists that loadLists filled.
    const std::string text =
        ical::exportCalendar({selection.items(), session.calendar(), session.lists().departments,
                              session.lists().areas, ical::machineZoneName(), c.services.now()});
    // Closing comes before writing, so a session that fails to close leaves no export file behind.
    if (!session.close()) {
        return kExitFailure;
    }
    if (ical::writeCalendarFile(c.files, *file, text) != 0) {
        c.err << toolText(4960, {toolText(4615, {*file})}) << '\n';
        return kExitFailure;
    }
    c.out << toolText(4611, {selection.items().size()}) << ".\n";
    return kExitOk;
}

// The file is read and parsed completely before openForImport, so an unreadable file, a bad end
// date or a file problem ends the import before the book is opened for it.
int runIcalImport(ToolContext& c, const std::string& file, int department, int area,
                  const std::optional<std::string>& until) {
    std::string text;
    const int rc = ical::readCalendarFile(c.files, file, text);
    if (rc != 0) {
        c.err << toolText(4960, {toolText(4616, {file})}) << '\n';
        return kExitFailure;
    }
    Session session(c);
    // Repeating events need an end to be expanded to. Without `until` it is 365 days after today:
    // day number 1000 gives 1365.
    calendar::DayNumber end = calendar::todayDayNumber(c.services) + 365;
    if (until) {
        const auto d = session::readDate(c, *until);
        if (!d) {
            // The iCalendar help text is handed over here because the usage in the context belongs
            // to the general form of import.
            return usageError(c, badDate(*until), toolText(kIcalImportUsage));
        }
        end = *d;
    }
    ical::ImportOptions options;
    options.department = static_cast<std::int16_t>(department);
    options.area = static_cast<std::int16_t>(area);
    options.expandUntil = end;
    options.zone = ical::machineZoneName();
    const ical::ImportResult read = ical::readCalendar(text, session.calendar(), options);
    if (read.fileProblem) {
        c.err << toolText(4960, {platform::ansiToUtf8(*read.fileProblem)}) << '\n';
        return kExitFailure;
    }
    // Problems with single entries and the count of those not held are reported but do not stop
    // the import; what could be read is still stored.
    printAnsiLines(c.err, read.problems);
    if (read.notHeld > 0) {
        c.err << toolText(4609, {read.notHeld}) << '\n';
    }
    if (!session.openForImport(department, area)) {
        return kExitFailure;
    }
    appointments::BookContext context = session.bookContext();
    int stored = 0;
    int skipped = 0;
    session.book().beginSyncBatch();
    for (const ical::ImportedEvent& event : read.events) {
        // Taken by value: `read` is const, so the storing works on a copy and the parsed event
        // stays as it was.
        for (appointments::Appointment a : event.appointments) {
            if (!session.backupBeforeChange()) {
                return kExitFailure;
            }
            const CheckedStore result = storeUnlessConflict(context, a);
            // A conflict is no failure: the appointment is named on stderr with what it collides
            // with, counted as skipped, and the loop goes on.
            if (result.conflict) {
                c.err << toolText(4961, {shownAppointment(a), *result.conflict}) << '\n';
                ++skipped;
                continue;
            }
            // Not stored although there was no conflict: the import stops here. The results of
            // ending the batch and closing are ignored, since the exit code is a failure already.
            if (!result.stored) {
                c.err << toolText(4962, {shownAppointment(a)}) << '\n';
                (void)session.book().endSyncBatch();
                session.close();
                return kExitFailure;
            }
            ++stored;
        }
    }
    return finishImport(c, session, stored, skipped) ? kExitOk : kExitFailure;
}

}  // namespace tool
