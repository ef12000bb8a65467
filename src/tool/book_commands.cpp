// kdwtool commands on the appointment book of the program directory: list,
// search, import, check, pack and rebuild. Every command that opens the book
// takes the planner's single-instance lock first (opening may rebuild and
// closing stamps the files), so none of them runs while the planner does.
#include <fstream>
#include <optional>
#include <sstream>

#include "appointments/appointment_book.h"
#include "appointments/book_checker.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/conflict_check.h"
#include "appointments/list_line.h"
#include "appointments/pack_book.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "calendar/date.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/single_instance_lock.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "tool/calendar_access.h"
#include "tool/commands.h"
#include "util/messages.h"
#include "util/text_pattern.h"
#include "util/time_text.h"

namespace tool {
namespace {

using appointments::AppointmentBook;

constexpr const char* kListHelp =
    "Aufruf: kdwtool list [--from DATUM] [--to DATUM] [--department N | --area N]\n"
    "\n"
    "Gibt die Zeilen einer Terminliste aus, in der Reihenfolge der Liste (Datum, Uhrzeit,\n"
    "Text), die Spalten durch Tabulatoren getrennt. Ohne --department und --area alle\n"
    "Termine; ohne --from und --to alle Daten.\n";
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
    "dann der Text (z. B. \"24.12.1992 14:30 Bescherung\"). Zeilen ohne gültiges Datum\n"
    "und Termine, die sich mit einem anderen desselben Bereichs überschneiden, werden\n"
    "mit einer Meldung übergangen.\n";
constexpr const char* kCheckHelp =
    "Aufruf: kdwtool check\n"
    "\n"
    "Prüft PLAN.TER und die drei Indexdateien und gibt \"ok\" oder jedes gefundene\n"
    "Problem aus (Rückgabewert 1 bei einem Problem).\n";
constexpr const char* kPackHelp =
    "Aufruf: kdwtool pack\n"
    "\n"
    "Packt die Termindatei: nur die belegten Sätze bleiben, neu numeriert; die\n"
    "Indexdateien werden neu aufgebaut.\n";
constexpr const char* kRebuildHelp =
    "Aufruf: kdwtool rebuild\n"
    "\n"
    "Baut die Kette der freien Sätze und die drei Indexdateien aus PLAN.TER neu auf.\n";

bool wantsHelp(const Arguments& args) {
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            return true;
        }
    }
    return false;
}

int usage(ToolContext& c, const char* command, const std::string& problem, const char* help) {
    c.err << "kdwtool " << command << ": " << problem << '\n' << help;
    return kExitUsage;
}

// The open book with what it needs around it, under the lock.
class Session {
public:
    explicit Session(ToolContext& c)
        : m_context(c),
          m_cache(c.files, appointments::CachingFileSystem::isIndexFile),
          m_store(m_cache),
          m_calendar(c.services) {}

    // False after the reason went to stderr.
    bool open() {
        if (!m_lock.acquire(m_context.programDirectory)) {
            m_context.err << "kdwtool: Der Planer läuft in diesem Verzeichnis; die Termindatei "
                             "kann jetzt nicht bearbeitet werden.\n";
            return false;
        }
        // Found as the planner finds it (in any case of its name): the character
        // set decides how texts are stored.
        m_settings = settings::loadSettings(
            m_context.files, m_context.services,
            settings::settingsFilePath(m_context.files, m_context.programDirectory));
        m_store.initPageCache();
        if (!m_store.hasPageCache()) {
            m_context.err << platform::ansiToUtf8(resources::loadString(util::kOutOfMemoryString))
                          << '\n';
            return false;
        }
        m_book = AppointmentBook::openBook(m_context.services, m_store, m_context.programDirectory,
                                           m_settings.asciiStorage);
        if (!m_book) {
            m_context.err << "kdwtool: Die Termindatei kann nicht geöffnet werden.\n";
            return false;
        }
        return true;
    }

    void loadLists() {
        const master_data::ListFiles where{m_context.files, m_context.services,
                                           m_context.programDirectory, m_settings.asciiStorage};
        m_lists = master_data::loadLists(where);
    }

    // False after the reason went to stderr.
    bool close() {
        if (!m_book) {
            return true;
        }
        // closeBook is done also when writing failed; that is no success here.
        const bool closed = m_book->closeBook(false) && !m_book->closeFailed();
        m_book.reset();
        if (!closed) {
            m_context.err << "kdwtool: Die Termindatei konnte nicht geschlossen werden.\n";
        }
        return closed;
    }

    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    AppointmentBook& book() { return *m_book; }
    master_data::Lists& lists() { return m_lists; }
    appointments::BookContext bookContext() {
        return {*m_book, m_windows, m_lists.areas, m_calendar, m_settings.workingHours};
    }

private:
    ToolContext& m_context;
    platform::SingleInstanceLock m_lock;
    appointments::CachingFileSystem m_cache;
    store::RecordStore m_store;
    calendar::Calendar m_calendar;
    settings::Settings m_settings;
    master_data::Lists m_lists;
    appointments::NoViews m_windows;
    std::unique_ptr<AppointmentBook> m_book;
};

std::optional<calendar::DayNumber> readDate(ToolContext& c, const std::string& text) {
    const auto date = calendar::parseDateText(platform::utf8ToAnsi(text), {},
                                              calendar::todayDayNumber(c.services), 12);
    if (!date) {
        c.err << "kdwtool: Datum ungültig: " << text << '\n';
    }
    return date;
}

}  // namespace

int runList(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kListHelp;
        return kExitOk;
    }
    std::int32_t from = 0;
    std::int32_t to = 2147483647;
    std::optional<int> department;
    std::optional<int> area;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            return usage(c, "list", "unbekannte oder unvollständige Option " + a, kListHelp);
        }
        const std::string& value = args[++i];
        if (a == "--from" || a == "--to") {
            const auto d = readDate(c, value);
            if (!d) {
                return kExitUsage;
            }
            (a == "--from" ? from : to) = *d;
        } else if (a == "--department" || a == "--area") {
            const auto n = parseToolNumber(value, 0, 32767);
            if (!n) {
                return usage(c, "list", "ungültige Nummer " + value, kListHelp);
            }
            (a == "--department" ? department : area) = *n;
        } else {
            return usage(c, "list", "unbekannte Option " + a, kListHelp);
        }
    }
    if (department && area) {
        return usage(c, "list", "--department und --area schließen einander aus", kListHelp);
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    appointments::AppointmentSelection selection;
    bool ok = false;
    if (department) {
        ok = session.book().queryByDepartment(static_cast<std::int16_t>(*department), from, to,
                                              selection);
    } else if (area) {
        ok = session.book().queryByArea(static_cast<std::int16_t>(*area), from, to, selection);
    } else {
        ok = session.book().queryByDate(from, to, selection);
    }
    if (!ok) {
        c.err << "kdwtool: Die Termine konnten nicht gelesen werden.\n";
        return kExitFailure;
    }
    for (const auto& a : selection.items()) {
        c.out << platform::ansiToUtf8(appointments::bookListLine(
                     a, selection.listKind, session.lists().departments, session.lists().areas))
              << '\n';
    }
    return session.close() ? kExitOk : kExitFailure;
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
        c.out << platform::ansiToUtf8(appointments::bookListLine(a, appointments::ListKind::All,
                                                                 session.lists().departments,
                                                                 session.lists().areas))
              << '\n';
    }
    return session.close() ? kExitOk : kExitFailure;
}

int runImport(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kImportHelp;
        return kExitOk;
    }
    std::optional<std::string> file;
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
                return usage(c, "import", "ungültige Nummer " + args[i], kImportHelp);
            }
            (a == "--department" ? department : area) = *n;
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return usage(c, "import", "unerwartetes Argument " + a, kImportHelp);
        }
    }
    if (!file || !department || !area) {
        return usage(c, "import", "DATEI, --department und --area sind nötig", kImportHelp);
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
    appointments::BookContext context = session.bookContext();
    int stored = 0;
    int skipped = 0;
    int number = 0;
    std::size_t from = 0;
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
        const std::string line = platform::utf8ToAnsi(text.substr(from, end - from));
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
            std::string problem = resources::loadString(outcome.kind == Kind::Busy ? 61 : 60);
            if (const auto at = problem.find("%d"); at != std::string::npos) {
                problem.replace(at, 2, std::to_string(outcome.minutes));
            }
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
    if (!session.close()) {
        return kExitFailure;
    }
    c.out << stored << " Termine übernommen, " << skipped << " übergangen.\n";
    return kExitOk;
}

int runCheck(ToolContext& c, const Arguments& args) {
    if (wantsHelp(args)) {
        c.out << kCheckHelp;
        return kExitOk;
    }
    if (!args.empty()) {
        return usage(c, "check", "unerwartetes Argument " + args.front(), kCheckHelp);
    }
    // Read only: the check needs no lock, but it sees the files as they are on
    // disk, which while the planner runs is not the whole story.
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
