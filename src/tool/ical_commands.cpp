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
#include "util/time_text.h"

namespace tool {
namespace {

using session::Session;
using session::usage;
using session::wantsHelp;

constexpr const char* kExportHelp =
    "Aufruf: kdwtool export DATEI.ics [--from DATUM] [--to DATUM] [--department N | --area N]\n"
    "\n"
    "Schreibt Termine als iCalendar-Datei (RFC 5545), die andere Kalenderprogramme\n"
    "lesen: jeden Termin mit Datum, Uhrzeit und Dauer in der Zeitzone des Rechners,\n"
    "Termine ohne Uhrzeit als ganztägige Termine, den Bereich als Kategorie. Eine\n"
    "Wiedervorlage wird zur Wiederholungsregel, wo es eine genau gleiche gibt; sonst\n"
    "reist sie nur für den Planer mit. Ohne --from und --to alle Daten, ohne\n"
    "--department und --area alle Termine.\n";

constexpr const char* kIcalImportHelp =
    "       kdwtool import DATEI.ics --department N --area N [--until DATUM]\n"
    "\n"
    "Eine iCalendar-Datei (.ics) wird mit der Zeit in Ortszeit übernommen, auf fünf\n"
    "Minuten gerundet; ein Termin über Mitternacht wird zu einem Termin je Tag.\n"
    "Abteilung und Bereich gelten für Termine, die nicht aus dem Planer stammen.\n"
    "Wiederholungen, die keine Wiedervorlage genau wiedergibt, werden bis DATUM\n"
    "(ohne --until: ein Jahr ab heute) einzeln übernommen. Aufgaben, Notizen und\n"
    "fehlerhafte Einträge werden gemeldet und nicht übernommen.\n";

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

std::string_view icalImportHelp() {
    return kIcalImportHelp;
}

int runExport(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kExportHelp;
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
                return usage(c, "export", a + " braucht einen Wert", kExportHelp);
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
                    return usage(c, "export", "ungültige Nummer " + value, kExportHelp);
                }
                (a == "--department" ? department : area) = *n;
            }
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return usage(c, "export", "unerwartetes Argument " + a, kExportHelp);
        }
    }
    if (!file || file->empty()) {
        return usage(c, "export", "DATEI fehlt", kExportHelp);
    }
    if (department && area) {
        return usage(c, "export", "--department und --area schließen einander aus", kExportHelp);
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
        c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
        return kExitFailure;
    }
    const std::string text =
        ical::exportCalendar({selection.items(), session.calendar(), session.lists().departments,
                              session.lists().areas, ical::machineZoneName(), c.services.now()});
    if (!session.close()) {
        return kExitFailure;
    }
    if (ical::writeCalendarFile(c.files, *file, text) != 0) {
        c.err << "kdwtool: "
              << platform::ansiToUtf8(resources::loadStringWith(4615, platform::utf8ToAnsi(*file)))
              << '\n';
        return kExitFailure;
    }
    c.out << platform::ansiToUtf8(
                 resources::loadStringWith(4611, std::to_string(selection.items().size())))
          << ".\n";
    return kExitOk;
}

int runIcalImport(ToolContext& c, const std::string& file, int department, int area,
                  const std::optional<std::string>& until) {
    std::string text;
    const int rc = ical::readCalendarFile(c.files, file, text);
    if (rc != 0) {
        c.err << "kdwtool: "
              << platform::ansiToUtf8(resources::loadStringWith(4616, platform::utf8ToAnsi(file)))
              << '\n';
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
        c.err << "kdwtool: " << platform::ansiToUtf8(*read.fileProblem) << '\n';
        return kExitFailure;
    }
    for (const std::string& p : read.problems) {
        c.err << platform::ansiToUtf8(p) << '\n';
    }
    if (read.notHeld > 0) {
        c.err << platform::ansiToUtf8(resources::loadStringWith(4609, std::to_string(read.notHeld)))
              << '\n';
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
                const std::string problem = resources::loadStringWith(
                    outcome.kind == Kind::Busy ? 61 : 60, std::to_string(outcome.minutes));
                c.err << "Konflikt: " << shown(a) << ": " << platform::ansiToUtf8(problem)
                      << " - übergangen\n";
                ++skipped;
                continue;
            }
            if (outcome.kind == Kind::Error || !appointments::storeAppointment(context, a)) {
                c.err << shown(a) << ": konnte nicht gespeichert werden - Abbruch\n";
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
    c.out << stored << " Termine übernommen, " << skipped << " übergangen.\n";
    return kExitOk;
}

}  // namespace tool
