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
#include "tool/tool_text.h"
#include "util/messages.h"
#include "util/text_pattern.h"

namespace tool {
namespace {

using appointments::AppointmentBook;

using session::CheckedStore;
using session::DepartmentAreaOptions;
using session::finishImport;
using session::readDate;
using session::Session;
using session::shownAppointment;
using session::storeUnlessConflict;
using session::takeLock;

// The list printed by the planner's layout into a PDF file through the
// printing system the program's main hands in; false after the reason went to
// stderr.
bool printList(ToolContext& c, Session& session,
               const appointments::AppointmentSelection& selection, appointments::ListKind kind,
               std::int16_t number, const std::string& pdf) {
    // Declared before the printer, which keeps working with this object, so that it is destroyed
    // after it.
    std::unique_ptr<platform::PrinterSystem> printers = c.printers ? c.printers() : nullptr;
    if (!printers) {
        c.err << toolText(4920) << '\n';
        return false;
    }
    auto device = printers->openPdfFile(platform::utf8ToAnsi(pdf));
    if (!device) {
        c.err << toolText(4921, {pdf}) << '\n';
        return false;
    }
    const master_data::Lists& lists = session.lists();
    const std::string title =
        appointments::listTitle(session.calendar(), selection.periodKind, selection.fromDate, kind,
                                number, lists.departments, lists.areas);
    printing::Printer printer(c.services, *printers, {});
    // A copy, so the session's own settings stay as they were loaded.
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
    // Without a period or range option these bounds stand and the list runs from 0 to the last
    // list date.
    std::int32_t from = 0;
    std::int32_t to = appointments::kLastListDate;
    std::optional<appointments::PeriodKind> period;
    std::optional<std::string> periodDate;
    bool range = false;
    DepartmentAreaOptions choice;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options come in pairs of name and value. This test precedes the look at the name, so a
        // last word without a partner gets this message even when it is no known option.
        if (i + 1 >= args.size()) {
            return usageError(c, toolText(4922, {a}));
        }
        const std::string& value = args[++i];
        // The two range options belong to the plain list; with a PDF path they fall through to the
        // branches below.
        if (!pdf && (a == "--from" || a == "--to")) {
            const auto d = readDate(c, value);
            if (!d) {
                return usageError(c, badDate(value));
            }
            (a == "--from" ? from : to) = *d;
            // Recorded separately because the bounds alone cannot tell a typed value from an equal
            // default.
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
                return usageError(c, toolText(4923, {value}));
            }
        } else if (a == "--date") {
            periodDate = value;
        } else if (DepartmentAreaOptions::isOption(a)) {
            if (const auto problem = choice.take(a, value)) {
                return usageError(c, *problem);
            }
        } else {
            return usageError(c, toolText(4838, {a}));
        }
    }
    if (choice.department && choice.area) {
        return usageError(c, toolText(4839));
    }
    // Both would set the same bounds, and the period further down would silently overwrite the
    // typed range.
    if (period && range) {
        return usageError(c, toolText(4924));
    }
    // The date just picks the day whose period is wanted, so it means nothing without a period.
    if (periodDate && !period) {
        return usageError(c, toolText(4925));
    }
    // Printing without a period takes the whole book. This stands after the check above, so a date
    // without a period is refused for printing too.
    if (pdf && !period) {
        period = appointments::PeriodKind::All;
    }
    // From here on the work needs the session; the mistakes that can be seen from the words alone
    // have been answered by now.
    Session session(c);
    appointments::AppointmentSelection selection;
    if (period) {
        // The period is the window's: the week ends on the calendar's weekend day.
        if (!session.loadCalendar()) {
            return kExitFailure;
        }
        calendar::DayNumber date = calendar::todayDayNumber(c.services);
        if (periodDate) {
            // The date can be read only now, because parsing it takes the loaded calendar. A bad
            // one is still a usage error, and the book has not been opened yet.
            const auto d = parseToolDate(c, session.calendar(), *periodDate);
            if (!d) {
                return usageError(c, badDate(*periodDate));
            }
            date = *d;
        }
        const auto chosen = appointments::periodFor(session.calendar(), c.services, *period, date);
        if (!chosen) {
            return kExitFailure;
        }
        // The period replaces the default bounds, and its kind is kept in the selection because
        // the printed title is built from it.
        from = chosen->from;
        to = chosen->to;
        selection.periodKind = *period;
    }
    if (!session.open()) {
        return kExitFailure;
    }
    // Needed before any line is formatted: the list lines, the title and the printed pages take
    // the departments and areas from here.
    session.loadLists();
    if (!session.select(choice, from, to, selection)) {
        return kExitFailure;
    }
    if (pdf) {
        const bool printed = printList(c, session, selection, choice.kind(), choice.number(), *pdf);
        // The close stands first in the condition so that it also runs after a failed print; with
        // the operands swapped, a print error would skip it.
        return session.close() && printed ? kExitOk : kExitFailure;
    }
    for (const auto& a : selection.items()) {
        // List lines are built in ANSI, while the terminal output is UTF-8.
        c.out << platform::ansiToUtf8(appointments::listLine(
                     a, selection.listKind, session.lists().departments, session.lists().areas))
              << '\n';
    }
    // The lines are already out at this point, but a failing close still makes the command fail.
    return session.close() ? kExitOk : kExitFailure;
}

}  // namespace

int runList(ToolContext& c, const Arguments& args) {
    return listCommand(c, args, std::nullopt);
}

// Takes the PDF path out of the arguments and leaves the others in their order for listCommand:
// "--period week --pdf a.pdf" passes on "--period week". If the option is repeated, the last path
// counts.
int runPrint(ToolContext& c, const Arguments& args) {
    Arguments rest;
    std::optional<std::string> pdf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Without a following word the option stays among the rest. Then either no path was found
        // and the check below reports it, or listCommand refuses the option for its missing value.
        if (args[i] == "--pdf" && i + 1 < args.size()) {
            pdf = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    if (!pdf || pdf->empty()) {
        return usageError(c, toolText(4831, {"--pdf DATEI"}));
    }
    return listCommand(c, rest, pdf);
}

namespace {

// The planning run at a terminal: a conflict is reported and refused, and the
// run goes on with the next appointment.
class TerminalPlanning final : public appointments::PlanningObserver {
public:
    // The context comes from the session, so runPlan creates this object after the book has been
    // opened.
    TerminalPlanning(ToolContext& c, Session& session) : m_c(c), m_context(session.bookContext()) {}

    // Stores one appointment for the run and separates two ways of not storing it: a conflict is
    // counted as refused, while a failed write sets the flag that ends the run. Both return false,
    // so the return value alone does not tell them apart.
    bool store(appointments::Appointment& a) override {
        // A deletion has no time to overlap another's.
        const CheckedStore result =
            a.deleteRequested
                ? CheckedStore{appointments::storeAppointment(m_context, a), std::nullopt}
                : storeUnlessConflict(m_context, a);
        if (result.conflict) {
            m_c.err << toolText(4930, {shownAppointment(a), *result.conflict}) << '\n';
            ++m_refused;
            return false;
        }
        if (!result.stored) {
            m_storeFailed = true;
        }
        return result.stored;
    }

    // Reports the source appointment and answers true; this counts neither as a refusal nor as a
    // store failure.
    bool noFurtherDate(const appointments::Appointment& source) override {
        m_c.err << shownAppointment(source) << ": " << toolText(69) << '\n';
        return true;
    }

    // A conflict leaves the flag unset and lets the run go on. After a failed write the answer is
    // false, and it stays so because nothing resets the flag.
    bool continueAfterFailure(const appointments::Appointment&) override { return !m_storeFailed; }

    [[nodiscard]] int refused() const { return m_refused; }
    [[nodiscard]] bool storeFailed() const { return m_storeFailed; }

private:
    ToolContext& m_c;
    appointments::BookContext m_context;
    int m_refused = 0;
    bool m_storeFailed = false;
};

}  // namespace

// Plans up to the given end date in three stages: collect the record numbers that can be planned,
// narrow them to a department or area if one was chosen, then hand them to the planning run with
// the terminal observer.
int runPlan(ToolContext& c, const Arguments& args) {
    std::optional<std::string> until;
    DepartmentAreaOptions choice;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (DepartmentAreaOptions::isOption(a)) {
            if (const auto problem = choice.read(args, i)) {
                return usageError(c, *problem);
            }
        } else if (!until && !a.starts_with("--")) {
            // The first word that is no option is the end date; a second one ends in the error
            // below.
            until = a;
        } else {
            return usageError(c, toolText(4832, {a}));
        }
    }
    if (!until) {
        return usageError(c, toolText(4831, {"BIS"}));
    }
    if (choice.department && choice.area) {
        return usageError(c, toolText(4839));
    }
    Session session(c);
    if (!session.loadCalendar()) {
        return kExitFailure;
    }
    // Parsed between loading the calendar and opening the book, so a mistyped date leaves the book
    // unopened.
    const auto end = parseToolDate(c, session.calendar(), *until);
    if (!end) {
        return usageError(c, badDate(*until));
    }
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    std::vector<std::int32_t> numbers;
    if (!appointments::collectPlannable(session.book(), *end, numbers)) {
        c.err << toolText(4906) << '\n';
        return kExitFailure;
    }
    // The collected list holds record numbers alone, so each appointment is read again to learn
    // its department and area. A read error stops here, before anything has been planned.
    if (choice.department || choice.area) {
        std::vector<std::int32_t> chosen;
        for (const std::int32_t n : numbers) {
            appointments::Appointment a;
            a.recordNumber = n;
            if (!session.book().readAppointment(a)) {
                c.err << toolText(4906) << '\n';
                return kExitFailure;
            }
            // Department and area together were refused above, so just one of these two tests can
            // apply.
            if ((choice.department && a.department == *choice.department) ||
                (choice.area && a.area == *choice.area)) {
                chosen.push_back(n);
            }
        }
        // The kept numbers are still in the order in which they were collected.
        numbers.swap(chosen);
    }
    TerminalPlanning observer(c, session);
    const appointments::PlanResult result =
        appointments::planAppointments(session.book(), session.calendar(), observer, numbers, *end);
    // Closed before the report so that its outcome is known for the exit code; the counts are
    // printed even if closing failed.
    const bool closed = session.close();
    c.out << toolText(4931, {result.copies, observer.refused()}) << '\n';
    // Refused conflicts do not make the command fail; a failed write or close does.
    return closed && !observer.storeFailed() ? kExitOk : kExitFailure;
}

int runSearch(ToolContext& c, const Arguments& args) {
    std::optional<std::string> text;
    bool caseSensitive = false;
    for (const auto& a : args) {
        if (a == "--case") {
            caseSensitive = true;
        } else if (!text && !a.starts_with("--")) {
            // The search text is a single argument, so several words need quoting, and a text that
            // begins with "--" is taken for an option and refused.
            text = a;
        } else {
            return usageError(c, toolText(4832, {a}));
        }
    }
    if (!text || text->empty()) {
        return usageError(c, toolText(4831, {"TEXT"}));
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    session.loadLists();
    const bool ignoreCase = !caseSensitive;
    // The text is converted because the book's texts are compared in ANSI. The same case flag goes
    // to the pattern and to the scan, and the two must agree.
    const util::SearchPattern pattern =
        util::compilePattern(platform::utf8ToAnsi(*text), ignoreCase);
    appointments::AppointmentSelection selection;
    if (!session.book().scanText(pattern, ignoreCase, selection)) {
        c.err << toolText(4906) << '\n';
        return kExitFailure;
    }
    // With no hits the loop prints nothing and the command still succeeds.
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
    // Moves p past a run of digits and returns its length, which is 0 when there is no digit at p.
    const auto digits = [&] {
        const std::size_t from = p;
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
            ++p;
        }
        return p - from;
    };
    const std::size_t hours = digits();
    // The length test must come before the separator test, which reads text[p].
    if (hours == 0 || hours > 2 || p >= text.size() || (text[p] != ':' && text[p] != '.')) {
        return false;
    }
    ++p;
    const std::size_t minutes = digits();
    // The minutes must end at a blank or the end of the text. This keeps dates out: in
    // "14.03.2024" the second number is followed by a dot, so the answer is false, while "14:32
    // Arzt" gives true.
    return minutes >= 1 && minutes <= 2 && (p == text.size() || text[p] == ' ' || text[p] == '\t');
}

// Whether `text` is UTF-8 throughout: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    // Walks from lead byte to lead byte. The lead fixes the length of the sequence and the range
    // of the byte after it; the remaining bytes need only lie in 80..BF.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80;  // the range of the byte after the lead
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 are left out because they could only begin overlong forms. Like stray
        // continuation bytes and leads above F4, they end in the final branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0 a byte below A0 would be an overlong form; after ED one above 9F would be a
            // surrogate. ED A0 80, for instance, would be U+D800 and fails because A0 is above 9F.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 a byte below 90 would be overlong. F4 8F BF BF is U+10FFFF, so after F4
            // nothing above 8F is accepted.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop would read
        // past it.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // The narrowed range holds for k = 1 alone; later bytes use the full continuation
            // range.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The line `raw` of the file became `ansi`: every character must survive into the
// set the book is stored in (a lost one becomes "?" in ANSI, another character
// in ASCII).
bool fitsCharacterSet(std::string_view raw, std::string_view ansi, bool asciiStorage) {
    const auto questionMarks = [](std::string_view s) {
        return std::count(s.begin(), s.end(), '?');
    };
    // Comparing counts lets real question marks through: a line with one "?" and one lost
    // character has one before the conversion and two after it, and is refused.
    if (questionMarks(ansi) != questionMarks(raw)) {
        return false;
    }
    // A character that the OEM set lacks comes back from the round trip as something else, so the
    // texts differ. Books stored in ANSI need no such test.
    return !asciiStorage || platform::oemToAnsi(platform::ansiToOem(ansi)) == ansi;
}

}  // namespace

// Imports a text file line by line. A line that cannot be used is reported with its number and
// skipped, and the import goes on; a failed backup or store ends it. Calendar files branch off to
// their own import before any of this.
int runImport(ToolContext& c, const Arguments& args) {
    std::optional<std::string> file;
    std::optional<std::string> until;
    DepartmentAreaOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (DepartmentAreaOptions::isOption(a)) {
            if (const auto problem = options.read(args, i, 32766)) {
                return usageError(c, *problem);
            }
        } else if (a == "--until" && i + 1 < args.size()) {
            until = args[++i];
        } else if (!file && !a.starts_with("--")) {
            file = a;
        } else {
            return usageError(c, toolText(4832, {a}));
        }
    }
    // Unlike in the list and planning commands, department and area do not exclude each other
    // here: every imported appointment gets both.
    if (!file || !options.department || !options.area) {
        return usageError(c, toolText(4940));
    }
    const int department = *options.department;
    const int area = *options.area;
    // The end date is passed on to the calendar import alone, which is why a text file with one is
    // refused just below.
    if (isCalendarFileName(*file)) {
        return runIcalImport(c, *file, department, area, until);
    }
    if (until) {
        return usageError(c, toolText(4941));
    }
    // Binary mode keeps CR and LF as they are in the file, since the loop below splits the lines
    // itself.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        c.err << toolText(4942, {*file}) << '\n';
        return kExitFailure;
    }
    std::stringstream whole;
    // Read as a whole because the character set is decided from the complete text, not per line.
    whole << in.rdbuf();
    // The file is read as the clipboard text is: lines end at CR LF, LF CR or LF
    // (and at a zero byte). A file that is UTF-8 throughout becomes ANSI; any
    // other is taken as Windows-1252, as an office program saves it, so its
    // umlauts arrive instead of being lost.
    std::string text = whole.str();
    if (const auto zero = text.find('\0'); zero != std::string::npos) {
        text.resize(zero);
    }
    // The byte-order mark some programs put before UTF-8 is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    // One invalid byte anywhere makes the whole file count as ANSI. A pure ASCII file passes as
    // UTF-8.
    const bool utf8 = isUtf8(text);
    Session session(c);
    // Opened after the file has been read, so an unreadable file never touches the book.
    if (!session.openForImport(department, area)) {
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
        // The last line may lack a line end; it then runs to the end of the text.
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string rawLine = text.substr(from, end - from);
        const std::string line = utf8 ? platform::utf8ToAnsi(rawLine) : rawLine;
        from = next;
        // Counted before the blank-line test, so the numbers in the messages match the lines of
        // the file.
        ++number;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        const auto read = appointments::readTextLine(line);
        if (!read) {
            c.err << toolText(4945, {number}) << '\n';
            ++skipped;
            continue;
        }
        // No time was recognised, yet the text begins like one. Storing it would lose the intended
        // time without a word, so the line is refused.
        if (read->start == appointments::kNoTime && startsWithTime(read->text)) {
            c.err << toolText(4946, {number}) << '\n';
            ++skipped;
            continue;
        }
        // In a file taken as ANSI both texts are the same, so the question marks always agree and
        // only the ASCII round trip can refuse the line.
        if (!fitsCharacterSet(rawLine, line, session.settings().asciiStorage)) {
            c.err << toolText(4947, {number, session.settings().asciiStorage ? "ASCII" : "ANSI"})
                  << '\n';
            ++skipped;
            continue;
        }
        // Placed after the checks on the line, so a file without a usable line does not cause a
        // backup. It must stay before the store, which is the first change to the book.
        if (!session.backupBeforeChange()) {
            return kExitFailure;
        }
        appointments::Appointment a;
        a.date = read->date;
        a.start = read->start;
        a.text = read->text;
        // Only date, start and text come from the line; every appointment gets this same duration.
        a.duration = 5;
        a.department = static_cast<std::int16_t>(department);
        a.area = static_cast<std::int16_t>(area);
        const CheckedStore result = storeUnlessConflict(context, a);
        // The conflict is tested before the stored flag, because a refused appointment is a
        // skipped line and not a failed write.
        if (result.conflict) {
            c.err << toolText(4949, {number, *result.conflict}) << '\n';
            ++skipped;
            continue;
        }
        // A write error ends the import at this line, after closing the session; the closing
        // report is not reached.
        if (!result.stored) {
            c.err << toolText(4950, {number}) << '\n';
            session.close();
            return kExitFailure;
        }
        ++stored;
    }
    if (!finishImport(c, session, stored, skipped)) {
        return kExitFailure;
    }
    // A file of which no line could be taken is a failure, not a success.
    return stored == 0 && skipped > 0 ? kExitFailure : kExitOk;
}

int runCheck(ToolContext& c, const Arguments& args) {
    if (!args.empty()) {
        return usageError(c, toolText(4832, {args.front()}));
    }
    // Read only, but under the lock: while the planner runs, the index files on
    // disk are not the whole story, and a check then would report damage that is
    // not there.
    platform::SingleInstanceLock lock;
    // The lock object lives until the function returns, so it covers the whole check.
    if (!takeLock(c, lock)) {
        return kExitFailure;
    }
    // Works on the files directly and opens no session: opening may rebuild the indexes, and the
    // damage to be reported would be gone.
    const appointments::BookCheck check = appointments::checkBookFiles(c.files, c.programDirectory);
    if (check.sound()) {
        c.out << toolText(4955) << '\n';
        return kExitOk;
    }
    // The problems are the result of this command, so they go to the normal output, while the exit
    // code reports the failure.
    printAnsiLines(c.out, check.problems);
    return kExitFailure;
}

int runPack(ToolContext& c, const Arguments& args) {
    if (!args.empty()) {
        return usageError(c, toolText(4832, {args.front()}));
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    appointments::BookContext context = session.bookContext();
    const appointments::PackResult result = appointments::packBook(context, true);
    // The close stands first so that the book is closed even when packing failed.
    if (!session.close() || result == appointments::PackResult::Failed) {
        return kExitFailure;
    }
    // Any other result that is not a failure ends without a message and counts as success.
    if (result == appointments::PackResult::Packed) {
        c.out << toolText(4956) << '\n';
    }
    return kExitOk;
}

int runRebuild(ToolContext& c, const Arguments& args) {
    if (!args.empty()) {
        return usageError(c, toolText(4832, {args.front()}));
    }
    Session session(c);
    if (!session.open()) {
        return kExitFailure;
    }
    // Runs whether or not opening has already rebuilt something.
    if (!session.book().rebuildAll()) {
        c.err << toolText(4957) << '\n';
        return kExitFailure;
    }
    // Closing stamps the files, so success is reported only after it has worked.
    if (!session.close()) {
        return kExitFailure;
    }
    c.out << toolText(4958) << '\n';
    return kExitOk;
}

}  // namespace tool
