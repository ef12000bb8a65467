// kdwtool commands on the appointment book of the program directory: list,
// search, import, check, pack and rebuild. Every command that opens or checks
// the book takes the planner's single-instance lock first (opening may rebuild,
// closing stamps the files, and the running planner keeps its indexes in
// memory), so none of them runs while the planner does.
#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "appointments/appointment_book.h"
#include "appointments/book_checker.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/character_set_switch.h"
#include "appointments/conflict_check.h"
#include "appointments/list_line.h"
#include "appointments/list_period.h"
#include "appointments/pack_book.h"
#include "appointments/planning_run.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "calendar/date.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/single_instance_lock.h"
#include "printing/print_list.h"
#include "printing/printer.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "tool/arguments.h"
#include "tool/book_session.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "util/messages.h"
#include "util/text_pattern.h"
#include "util/time_text.h"

namespace tool {
namespace {

using appointments::AppointmentBook;

constexpr const char* kListHelp =
    "Aufruf: kdwtool list [--period day|week|month|all [--date DATUM] | --from DATUM --to DATUM]\n"
    "                     [--department N | --area N]\n"
    "\n"
    "Gibt die Zeilen einer Terminliste aus, wie das Listenfenster sie zeigt, in der\n"
    "Reihenfolge der Liste (Datum, Uhrzeit, Text). Die Spalten, durch Tabulatoren\n"
    "getrennt: Tag, Monat, Jahr, Uhrzeit (leer ohne Uhrzeit), dann in einer Spalte\n"
    "das Symbol des Bereichs und ein Leerzeichen (nicht mit --area) und die ersten\n"
    "zehn Zeichen der Abteilung (nicht mit --department), zuletzt der Text.\n"
    "--period wählt den Zeitraum um DATUM (ohne --date: heute): den Tag,\n"
    "die Woche, den Monat oder alle Daten. Ohne --department und --area alle Termine;\n"
    "ohne Zeitraum alle Daten.\n";
constexpr const char* kPrintHelp =
    "Aufruf: kdwtool print [--period day|week|month|all [--date DATUM]]\n"
    "                      [--department N | --area N] --pdf DATEI\n"
    "\n"
    "Druckt eine Terminliste in die PDF-Datei DATEI, wie der Planer sie druckt: mit\n"
    "den Rändern, der Schrift und den Angaben zu Abteilung und Bereich aus\n"
    "Kordavin.INI, auf Seiten im Format des Standarddruckers (ohne Drucker A4).\n"
    "Ohne --period alle Daten; --period wählt den Zeitraum um DATUM (ohne --date:\n"
    "heute). Ohne --department und --area alle Termine.\n";
constexpr const char* kPlanHelp =
    "Aufruf: kdwtool plan BIS [--department N | --area N]\n"
    "\n"
    "Die Planung: jeder Termin bis zum Datum BIS, dessen Wiedervorlage noch Termine\n"
    "vorsieht, wird an jedem ihrer Daten bis einschließlich BIS als neuer Termin\n"
    "übertragen; die restliche Anzahl geht auf den letzten neuen Termin über. Ein\n"
    "Termin, der sich mit einem anderen desselben Bereichs überschneidet, wird mit\n"
    "einer Meldung abgelehnt, und die Planung geht mit dem nächsten weiter. Am Ende\n"
    "steht die Zahl der geplanten und der abgelehnten Termine.\n";
constexpr const char* kSearchHelp =
    "Aufruf: kdwtool search TEXT [--case]\n"
    "\n"
    "Sucht Termine, deren Text TEXT enthält. # steht für beliebig viele Zeichen, ^ für\n"
    "genau eines; ## und #^ für die Zeichen selbst. --case unterscheidet Groß- und\n"
    "Kleinschreibung.\n";
constexpr const char* kImportHelp =
    "Aufruf: kdwtool import DATEI --department N --area N\n"
    "\n"
    "Übernimmt Termine aus einer Textdatei, einen je Zeile: Datum, wahlweise Uhrzeit,\n"
    "dann der Text (z. B. \"24.12.1992 14:30 Bescherung\"). Zeilen ohne gültiges Datum,\n"
    "mit einer Uhrzeit außerhalb des 5-Minuten-Rasters, mit einem Zeichen, das der\n"
    "Zeichensatz der Termindatei nicht darstellen kann, und Termine, die sich mit\n"
    "einem anderen desselben Bereichs überschneiden, werden mit Zeilennummer und\n"
    "Grund übergangen. Stehen Abteilung oder Bereich nicht in den Listen oder kann die\n"
    "Sicherungskopie PLAN.TE~ nicht angelegt werden, wird nichts übernommen.\n";
constexpr const char* kCheckHelp =
    "Aufruf: kdwtool check\n"
    "\n"
    "Prüft PLAN.TER und die drei Indexdateien und gibt \"ok\" oder jedes gefundene\n"
    "Problem aus (Rückgabewert 1 bei einem Problem).\n";
constexpr const char* kPackHelp =
    "Aufruf: kdwtool pack\n"
    "\n"
    "Packt die Termindatei: nur die belegten Sätze bleiben, neu nummeriert; die\n"
    "Indexdateien werden neu aufgebaut.\n";
constexpr const char* kRebuildHelp =
    "Aufruf: kdwtool rebuild\n"
    "\n"
    "Baut die Kette der freien Sätze und die drei Indexdateien aus PLAN.TER neu auf.\n";

using session::readDate;
using session::Session;
using session::takeLock;
using session::usage;
using session::wantsHelp;

// The list printed by the planner's layout into a PDF file through the
// printing system the program's main hands in; false after the reason went to
// stderr.
bool printList(ToolContext& c, Session& session,
               const appointments::AppointmentSelection& selection, appointments::ListKind kind,
               std::int16_t number, const std::string& pdf) {
    std::unique_ptr<platform::PrinterSystem> printers = c.printers ? c.printers() : nullptr;
    if (!printers) {
        c.err << "kdwtool print: Drucken ist in diesem Programm nicht eingebaut.\n";
        return false;
    }
    auto device = printers->openPdfFile(platform::utf8ToAnsi(pdf));
    if (!device) {
        c.err << "kdwtool: Die PDF-Datei kann nicht angelegt werden: " << pdf << '\n';
        return false;
    }
    const master_data::Lists& lists = session.lists();
    const std::string title =
        appointments::listTitle(session.calendar(), selection.periodKind, selection.fromDate, kind,
                                number, lists.departments, lists.areas);
    printing::Printer printer(c.services, *printers, {});
    settings::PrintSettings print = session.settings().print;
    if (!printer.startDocument(printing::documentTitle(title), std::move(device))) {
        return false;
    }
    printing::printListPages(printer, print,
                             {selection, session.calendar(), lists.departments, lists.areas});
    return printer.endDocument();
}

}  // namespace

namespace {

// kdwtool list, and kdwtool print with the path of its PDF file.
int listCommand(ToolContext& c, const Arguments& args, const std::optional<std::string>& pdf) {
    const char* name = pdf ? "print" : "list";
    const char* help = pdf ? kPrintHelp : kListHelp;
    std::int32_t from = 0;
    std::int32_t to = appointments::kLastListDate;
    std::optional<appointments::PeriodKind> period;
    std::optional<std::string> periodDate;
    bool range = false;
    std::optional<int> department;
    std::optional<int> area;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            return usage(c, name, "unbekannte oder unvollständige Option " + a, help);
        }
        const std::string& value = args[++i];
        if (!pdf && (a == "--from" || a == "--to")) {
            const auto d = readDate(c, value);
            if (!d) {
                return usage(c, name, badDate(value), help);
            }
            (a == "--from" ? from : to) = *d;
            range = true;
        } else if (a == "--period") {
            using appointments::PeriodKind;
            if (value == "day") {
                period = PeriodKind::Day;
            } else if (value == "week") {
                period = PeriodKind::Week;
            } else if (value == "month") {
                period = PeriodKind::Month;
            } else if (value == "all") {
                period = PeriodKind::All;
            } else {
                return usage(c, name, "unbekannter Zeitraum " + value, help);
            }
        } else if (a == "--date") {
            periodDate = value;
        } else if (a == "--department" || a == "--area") {
            const auto n = parseToolNumber(value, 0, 32767);
            if (!n) {
                return usage(c, name, badNumber(value), help);
            }
            (a == "--department" ? department : area) = *n;
        } else {
            return usage(c, name, "unbekannte Option " + a, help);
        }
    }
    if (department && area) {
        return usage(c, name, "--department und --area schließen einander aus", help);
    }
    if (period && range) {
        return usage(c, name, "--period und --from/--to schließen einander aus", help);
    }
    if (periodDate && !period) {
        return usage(c, name, "--date gehört zu --period", help);
    }
    if (pdf && !period) {
        period = appointments::PeriodKind::All;
    }
    Session session(c);
    appointments::AppointmentSelection selection;
    if (period) {
        // The period is the window's: the week ends on the calendar's weekend day.
        if (!session.loadCalendar()) {
            return kExitFailure;
        }
        calendar::DayNumber date = calendar::todayDayNumber(c.services);
        if (periodDate) {
            const auto d = parseToolDate(c, session.calendar(), *periodDate);
            if (!d) {
                return usage(c, name, badDate(*periodDate), help);
            }
            date = *d;
        }
        const auto chosen = appointments::periodFor(session.calendar(), c.services, *period, date);
        if (!chosen) {
            return kExitFailure;
        }
        from = chosen->from;
        to = chosen->to;
        selection.periodKind = *period;
    }
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    const appointments::ListKind kind = department ? appointments::ListKind::Department
                                        : area     ? appointments::ListKind::Area
                                                   : appointments::ListKind::All;
    const auto number = static_cast<std::int16_t>(department ? *department : area ? *area : 0);
    if (!appointments::fillSelection(session.book(), kind, number, from, to, selection)) {
        c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
        return kExitFailure;
    }
    if (pdf) {
        const bool printed = printList(c, session, selection, kind, number, *pdf);
        return session.close() && printed ? kExitOk : kExitFailure;
    }
    for (const auto& a : selection.items()) {
        c.out << platform::ansiToUtf8(appointments::listLine(
                     a, selection.listKind, session.lists().departments, session.lists().areas))
              << '\n';
    }
    return session.close() ? kExitOk : kExitFailure;
}

}  // namespace

int runList(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kListHelp;
        return kExitOk;
    }
    return listCommand(c, args, std::nullopt);
}

int runPrint(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kPrintHelp;
        return kExitOk;
    }
    Arguments rest;
    std::optional<std::string> pdf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pdf" && i + 1 < args.size()) {
            pdf = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (!pdf || pdf->empty()) {
        return usage(c, "print", "--pdf DATEI fehlt", kPrintHelp);
    }
    return listCommand(c, rest, pdf);
}

namespace {

// The planning run at a terminal: a conflict is reported and refused, and the
// run goes on with the next appointment.
class TerminalPlanning final : public appointments::PlanningObserver {
public:
    TerminalPlanning(ToolContext& c, Session& session)
        : m_c(c), m_session(session), m_context(session.bookContext()) {}

    bool store(appointments::Appointment& a) override {
        using Kind = appointments::ConflictOutcome::Kind;
        if (!a.deleteRequested) {
            const appointments::ConflictOutcome outcome =
                appointments::checkConflict(m_session.book(), a);
            if (outcome.kind == Kind::Busy || outcome.kind == Kind::Shorter) {
                const std::string problem = resources::loadStringWith(
                    outcome.kind == Kind::Busy ? 61 : 60, std::to_string(outcome.minutes));
                m_c.err << "Konflikt: " << shown(a) << ": " << platform::ansiToUtf8(problem)
                        << " - abgelehnt\n";
                ++m_refused;
                return false;
            }
            if (outcome.kind == Kind::Error) {
                m_storeFailed = true;
                return false;
            }
        }
        if (!appointments::storeAppointment(m_context, a)) {
            m_storeFailed = true;
            return false;
        }
        return true;
    }

    bool noFurtherDate(const appointments::Appointment& source) override {
        m_c.err << shown(source) << ": " << platform::ansiToUtf8(resources::loadString(69)) << '\n';
        return true;
    }

    bool continueAfterFailure(const appointments::Appointment&) override { return !m_storeFailed; }

    [[nodiscard]] int refused() const { return m_refused; }
    [[nodiscard]] bool storeFailed() const { return m_storeFailed; }

private:
    // "24. 1. 2025 09:00 Visite" (UTF-8).
    static std::string shown(const appointments::Appointment& a) {
        std::string line = calendar::dateText(a.date);
        line.erase(0, line.find_first_not_of(' '));
        if (a.hasTime()) {
            line += ' ' + util::formatTime(a.start);
        }
        return platform::ansiToUtf8(line + ' ' + a.text);
    }

    ToolContext& m_c;
    Session& m_session;
    appointments::BookContext m_context;
    int m_refused = 0;
    bool m_storeFailed = false;
};

}  // namespace

int runPlan(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kPlanHelp;
        return kExitOk;
    }
    std::optional<std::string> until;
    std::optional<int> department;
    std::optional<int> area;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--department" || a == "--area") {
            if (i + 1 >= args.size()) {
                return usage(c, "plan", a + " braucht einen Wert", kPlanHelp);
            }
            const auto n = parseToolNumber(args[++i], 0, 32767);
            if (!n) {
                return usage(c, "plan", badNumber(args[i]), kPlanHelp);
            }
            (a == "--department" ? department : area) = *n;
        } else if (!until && !a.starts_with("--")) {
            until = a;
        } else {
            return usage(c, "plan", "unerwartetes Argument " + a, kPlanHelp);
        }
    }
    if (!until) {
        return usage(c, "plan", "BIS fehlt", kPlanHelp);
    }
    if (department && area) {
        return usage(c, "plan", "--department und --area schließen einander aus", kPlanHelp);
    }
    Session session(c);
    if (!session.loadCalendar()) {
        return kExitFailure;
    }
    const auto end = parseToolDate(c, session.calendar(), *until);
    if (!end) {
        return usage(c, "plan", badDate(*until), kPlanHelp);
    }
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    std::vector<std::int32_t> numbers;
    if (!appointments::collectPlannable(session.book(), *end, numbers)) {
        c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
        return kExitFailure;
    }
    if (department || area) {
        std::vector<std::int32_t> chosen;
        for (const std::int32_t n : numbers) {
            appointments::Appointment a;
            a.recordNumber = n;
            if (!session.book().readAppointment(a)) {
                c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
                return kExitFailure;
            }
            if ((department && a.department == *department) || (area && a.area == *area)) {
                chosen.push_back(n);
            }
        }
        numbers.swap(chosen);
    }
    TerminalPlanning observer(c, session);
    const appointments::PlanResult result =
        appointments::planAppointments(session.book(), session.calendar(), observer, numbers, *end);
    const bool closed = session.close();
    c.out << result.copies << " Termine geplant, " << observer.refused() << " abgelehnt.\n";
    return closed && !observer.storeFailed() ? kExitOk : kExitFailure;
}

int runSearch(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kSearchHelp;
        return kExitOk;
    }
    std::optional<std::string> text;
    bool caseSensitive = false;
    for (const auto& a : args) {
        if (a == "--case") {
            caseSensitive = true;
        } else if (!text && !a.starts_with("--")) {
            text = a;
        } else {
            return usage(c, "search", "unerwartetes Argument " + a, kSearchHelp);
        }
    }
    if (!text || text->empty()) {
        return usage(c, "search", "TEXT fehlt", kSearchHelp);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    const bool ignoreCase = !caseSensitive;
    const util::SearchPattern pattern =
        util::compilePattern(platform::utf8ToAnsi(*text), ignoreCase);
    appointments::AppointmentSelection selection;
    if (!session.book().scanText(pattern, ignoreCase, selection)) {
        c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
        return kExitFailure;
    }
    for (const auto& a : selection.items()) {
        c.out << platform::ansiToUtf8(appointments::listLine(a, appointments::ListKind::All,
                                                             session.lists().departments,
                                                             session.lists().areas))
              << '\n';
    }
    return session.close() ? kExitOk : kExitFailure;
}

namespace {

// A line whose text begins with what looks like a time ("14:32", "9.07") had
// a time that readTextLine could not take: off the 5-minute grid or outside the day.
bool startsWithTime(std::string_view text) {
    std::size_t p = text.find_first_not_of(" \t");
    if (p == std::string_view::npos) {
        return false;
    }
    const auto digits = [&] {
        const std::size_t from = p;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
            ++p;
        }
        return p - from;
    };
    const std::size_t hours = digits();
    if (hours == 0 || hours > 2 || p >= text.size() || (text[p] != ':' && text[p] != '.')) {
        return false;
    }
    ++p;
    const std::size_t minutes = digits();
    return minutes >= 1 && minutes <= 2 && (p == text.size() || text[p] == ' ' || text[p] == '\t');
}

// The UTF-8 line `raw` became `ansi`: every character must survive into the
// set the book is stored in (a lost one becomes "?" in ANSI, another character
// in ASCII).
bool fitsCharacterSet(std::string_view raw, std::string_view ansi, bool asciiStorage) {
    const auto questionMarks = [](std::string_view s) {
        return std::count(s.begin(), s.end(), '?');
    };
    if (questionMarks(ansi) != questionMarks(raw)) {
        return false;
    }
    return !asciiStorage || platform::oemToAnsi(platform::ansiToOem(ansi)) == ansi;
}

}  // namespace

int runImport(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kImportHelp << icalImportHelp();
        return kExitOk;
    }
    std::optional<std::string> file;
    std::optional<std::string> until;
    std::optional<int> department;
    std::optional<int> area;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--department" || a == "--area") {
            if (i + 1 >= args.size()) {
                return usage(c, "import", a + " braucht einen Wert", kImportHelp);
            }
            const auto n = parseToolNumber(args[++i], 0, 32766);
            if (!n) {
                return usage(c, "import", badNumber(args[i]), kImportHelp);
            }
            (a == "--department" ? department : area) = *n;
        } else if (a == "--until" && i + 1 < args.size()) {
            until = args[++i];
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return usage(c, "import", "unerwartetes Argument " + a, kImportHelp);
        }
    }
    if (!file || !department || !area) {
        return usage(c, "import", "DATEI, --department und --area sind nötig", kImportHelp);
    }
    if (isCalendarFileName(*file)) {
        return runIcalImport(c, *file, *department, *area, until);
    }
    if (until) {
        return usage(c, "import", "--until gilt nur für iCalendar-Dateien", kImportHelp);
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        c.err << "kdwtool: " << *file << " kann nicht gelesen werden.\n";
        return kExitFailure;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    // The file is read as the clipboard text is: lines end at CR LF, LF CR or LF
    // (and at a zero byte); the text is UTF-8 on Linux and becomes ANSI.
    std::string text = whole.str();
    if (const auto zero = text.find('\0'); zero != std::string::npos) {
        text.resize(zero);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    // Appointments of a department or area that is not in the lists would show
    // with a blank symbol and could never be chosen by it: nothing is stored.
    const auto* const knownDepartment = master_data::findByNumber(
        session.lists().departments, static_cast<std::int16_t>(*department));
    const auto* const knownArea =
        master_data::findByNumber(session.lists().areas, static_cast<std::int16_t>(*area));
    if (knownDepartment == nullptr || knownArea == nullptr) {
        c.err << "kdwtool import: "
              << (knownDepartment == nullptr ? "Abteilung " + std::to_string(*department)
                                             : "Bereich " + std::to_string(*area))
              << " steht nicht in der Liste; es wurde nichts übernommen.\n";
        session.close();
        return kExitFailure;
    }
    appointments::BookContext context = session.bookContext();
    int stored = 0;
    int skipped = 0;
    int number = 0;
    std::size_t from = 0;
    // One sync for the whole import, before its count is reported.
    session.book().beginSyncBatch();
    while (from < text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        const std::size_t next = end == std::string::npos ? text.size()
                                 : (end + 1 < text.size() && text[end] != text[end + 1] &&
                                    (text[end + 1] == '\r' || text[end + 1] == '\n'))
                                     ? end + 2
                                     : end + 1;
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string rawLine = text.substr(from, end - from);
        const std::string line = platform::utf8ToAnsi(rawLine);
        from = next;
        ++number;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const auto read = appointments::readTextLine(line);
        if (!read) {
            c.err << "Zeile " << number << ": kein gültiges Datum - übergangen\n";
            ++skipped;
            continue;
        }
        if (read->start == appointments::kNoTime && startsWithTime(read->text)) {
            c.err << "Zeile " << number
                  << ": die Uhrzeit ist ungültig oder liegt nicht im 5-Minuten-Raster"
                     " - übergangen\n";
            ++skipped;
            continue;
        }
        if (!fitsCharacterSet(rawLine, line, session.settings().asciiStorage)) {
            c.err << "Zeile " << number << ": ein Zeichen ist im Zeichensatz der Termindatei ("
                  << (session.settings().asciiStorage ? "ASCII" : "ANSI")
                  << ") nicht darstellbar - übergangen\n";
            ++skipped;
            continue;
        }
        // The backup comes before the first change; an import that cannot make
        // it stores nothing, so the run's changes can always be taken back.
        if (!session.book().backupMade()) {
            session.book().makeBackupIfNeeded();
            if (!session.book().backupOnDisk()) {
                c.err << "kdwtool import: Die Sicherungskopie PLAN.TE~ konnte nicht angelegt "
                         "werden; es wurde nichts übernommen.\n";
                session.book().endSyncBatch();
                session.close();
                return kExitFailure;
            }
        }
        appointments::Appointment a;
        a.date = read->date;
        a.start = read->start;
        a.text = read->text;
        a.duration = 5;
        a.department = static_cast<std::int16_t>(*department);
        a.area = static_cast<std::int16_t>(*area);
        const appointments::ConflictOutcome outcome =
            appointments::checkConflict(session.book(), a);
        using Kind = appointments::ConflictOutcome::Kind;
        if (outcome.kind == Kind::Busy || outcome.kind == Kind::Shorter) {
            const std::string problem = resources::loadStringWith(
                outcome.kind == Kind::Busy ? 61 : 60, std::to_string(outcome.minutes));
            c.err << "Zeile " << number << ": " << platform::ansiToUtf8(problem)
                  << " - übergangen\n";
            ++skipped;
            continue;
        }
        if (outcome.kind == Kind::Error || !appointments::storeAppointment(context, a)) {
            c.err << "Zeile " << number << ": konnte nicht gespeichert werden - Abbruch\n";
            session.close();
            return kExitFailure;
        }
        ++stored;
    }
    if (!session.book().endSyncBatch() || !session.close()) {
        return kExitFailure;
    }
    c.out << stored << " Termine übernommen, " << skipped << " übergangen.\n";
    // A file of which no line could be taken is a failure, not a success.
    return stored == 0 && skipped > 0 ? kExitFailure : kExitOk;
}

int runCheck(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kCheckHelp;
        return kExitOk;
    }
    if (!args.empty()) {
        return usage(c, "check", "unerwartetes Argument " + args.front(), kCheckHelp);
    }
    // Read only, but under the lock: while the planner runs, the index files on
    // disk are not the whole story, and a check then would report damage that is
    // not there.
    platform::SingleInstanceLock lock;
    if (!takeLock(c, lock)) {
        return kExitFailure;
    }
    const appointments::BookCheck check = appointments::checkBookFiles(c.files, c.programDirectory);
    if (check.sound()) {
        c.out << "ok\n";
        return kExitOk;
    }
    for (const auto& p : check.problems) {
        c.out << platform::ansiToUtf8(p) << '\n';
    }
    return kExitFailure;
}

int runPack(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kPackHelp;
        return kExitOk;
    }
    if (!args.empty()) {
        return usage(c, "pack", "unerwartetes Argument " + args.front(), kPackHelp);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    appointments::BookContext context = session.bookContext();
    const appointments::PackResult result = appointments::packBook(context, true);
    if (!session.close() || result == appointments::PackResult::Failed) {
        return kExitFailure;
    }
    if (result == appointments::PackResult::Packed) {
        c.out << "gepackt.\n";
    }
    return kExitOk;
}

int runRebuild(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kRebuildHelp;
        return kExitOk;
    }
    if (!args.empty()) {
        return usage(c, "rebuild", "unerwartetes Argument " + args.front(), kRebuildHelp);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    if (!session.book().rebuildAll()) {
        c.err << "kdwtool: Die Indexdateien konnten nicht neu aufgebaut werden.\n";
        return kExitFailure;
    }
    if (!session.close()) {
        return kExitFailure;
    }
    c.out << "neu aufgebaut.\n";
    return kExitOk;
}

}  // namespace tool
