// kdwtool export and the iCalendar form of kdwtool import.
#include <algorithm>
#include <optional>

#include "appointments/conflict_check.h"
#include "appointments/list_period.h"
#include "appointments/store_appointment.h"
#include "ical/calendar_file.h"
#include "ical/ical_export.h"
#include "ical/ical_import.h"
#include "ical/local_zone.h"
#include "tool/arguments.h"
#include "tool/book_session.h"
#include "tool/commands.h"
#include "tool/tool_text.h"
#include "util/time_text.h"

namespace tool {
namespace {

using session::Session;
using session::usage;
using session::wantsHelp;

constexpr int kExportHelp = 4918;
constexpr int kIcalImportHelp = 4919;

// "24. 1. 2025 09:00 Visite" (UTF-8).
std::string shown(const appointments::Appointment& a) {
    std::string line = calendar::dateText(a.date);
    line.erase(0, line.find_first_not_of(' '));
    if (a.hasTime()) {
        line += ' ' + util::formatTime(a.start);
    }
    return platform::ansiToUtf8(line + ' ' + a.text);
}

}  // namespace

bool isCalendarFileName(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return tail == ".ics";
}

std::string icalImportHelp() {
    return toolText(kIcalImportHelp);
}

int runExport(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << toolText(kExportHelp);
        return kExitOk;
    }
    std::optional<std::string> file;
    std::int32_t from = 0;
    std::int32_t to = appointments::kLastListDate;
    std::optional<int> department;
    std::optional<int> area;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--from" || a == "--to" || a == "--department" || a == "--area") {
            if (i + 1 >= args.size()) {
                return usage(c, "export", toolText(4837, {a}), kExportHelp);
            }
            const std::string& value = args[++i];
            if (a == "--from" || a == "--to") {
                const auto d = session::readDate(c, value);
                if (!d) {
                    return usage(c, "export", badDate(value), kExportHelp);
                }
                (a == "--from" ? from : to) = *d;
            } else {
                const auto n = parseToolNumber(value, 0, 32767);
                if (!n) {
                    return usage(c, "export", badNumber(value), kExportHelp);
                }
                (a == "--department" ? department : area) = *n;
            }
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return usage(c, "export", toolText(4832, {a}), kExportHelp);
        }
    }
    if (!file || file->empty()) {
        return usage(c, "export", toolText(4831, {"DATEI"}), kExportHelp);
    }
    if (department && area) {
        return usage(c, "export", toolText(4839), kExportHelp);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    const appointments::ListKind kind = department ? appointments::ListKind::Department
                                        : area     ? appointments::ListKind::Area
                                                   : appointments::ListKind::All;
    const auto number = static_cast<std::int16_t>(department ? *department : area ? *area : 0);
    appointments::AppointmentSelection selection;
    if (!appointments::fillSelection(session.book(), kind, number, from, to, selection)) {
        c.err << toolText(4906) << '\n';
        return kExitFailure;
    }
    const std::string text =
        ical::exportCalendar({selection.items(), session.calendar(), session.lists().departments,
                              session.lists().areas, ical::machineZoneName(), c.services.now()});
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

int runIcalImport(ToolContext& c, const std::string& file, int department, int area,
                  const std::optional<std::string>& until) {
    std::string text;
    const int rc = ical::readCalendarFile(c.files, file, text);
    if (rc != 0) {
        c.err << toolText(4960, {toolText(4616, {file})}) << '\n';
        return kExitFailure;
    }
    Session session(c);
    calendar::DayNumber end = calendar::todayDayNumber(c.services) + 365;
    if (until) {
        const auto d = session::readDate(c, *until);
        if (!d) {
            return usageError(c, "import", badDate(*until), icalImportHelp());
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
    for (const std::string& p : read.problems) {
        c.err << platform::ansiToUtf8(p) << '\n';
    }
    if (read.notHeld > 0) {
        c.err << toolText(4609, {read.notHeld}) << '\n';
    }
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    appointments::BookContext context = session.bookContext();
    int stored = 0;
    int skipped = 0;
    session.book().beginSyncBatch();
    for (const ical::ImportedEvent& event : read.events) {
        for (appointments::Appointment a : event.appointments) {
            const appointments::ConflictOutcome outcome =
                appointments::checkConflict(session.book(), a);
            using Kind = appointments::ConflictOutcome::Kind;
            if (outcome.kind == Kind::Busy || outcome.kind == Kind::Shorter) {
                c.err << toolText(4961, {shown(a), toolText(outcome.kind == Kind::Busy ? 61 : 60,
                                                            {outcome.minutes})})
                      << '\n';
                ++skipped;
                continue;
            }
            if (outcome.kind == Kind::Error || !appointments::storeAppointment(context, a)) {
                c.err << toolText(4962, {shown(a)}) << '\n';
                (void)session.book().endSyncBatch();
                session.close();
                return kExitFailure;
            }
            ++stored;
        }
    }
    if (!session.book().endSyncBatch() || !session.close()) {
        return kExitFailure;
    }
    c.out << toolText(4951, {stored, skipped}) << '\n';
    return kExitOk;
}

}  // namespace tool
