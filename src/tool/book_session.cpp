/*
 * Carries a command's work on the appointment book from lock to close. Session::open takes the
 * lock, reads the settings, finishes a pending character-set switch, sets up the page cache and
 * opens the book, in that order. It must succeed before select, backupBeforeChange or book() is
 * used, since these dereference the book pointer unchecked. An import runs through openForImport,
 * backupBeforeChange, storeUnlessConflict and finishImport. Closing empties the book pointer,
 * which tells later calls and the destructor that nothing is left to close.
 */
#include "tool/book_session.h"

#include "appointments/character_set_switch.h"
#include "appointments/conflict_check.h"
#include "appointments/list_period.h"
#include "appointments/store_appointment.h"
#include "master_data/department_list.h"
#include "platform/charset.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/tool_text.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace tool::session {

bool DepartmentAreaOptions::isOption(const std::string& option) {
    return option == "--department" || option == "--area";
}

std::optional<std::string> DepartmentAreaOptions::take(const std::string& option,
                                                       const std::string& value, int largest) {
    // Zero counts as a given number, distinct from an option left out. A bad value leaves the
    // field as it was, and a repeated option overwrites the earlier one.
    const auto n = parseToolNumber(value, 0, largest);
    if (!n) {
        return badNumber(value);
    }
    (option == "--department" ? department : area) = *n;
    return std::nullopt;
}

std::optional<std::string> DepartmentAreaOptions::read(const Arguments& args, std::size_t& i,
                                                       int largest) {
    if (i + 1 >= args.size()) {
        return toolText(4837, {args[i]});
    }
    // Bound before i moves, so the name still refers to the option when ++i steps to the value.
    // For {"--area", "5"} and i = 0, area becomes 5 and i ends at 1.
    const std::string& option = args[i];
    return take(option, args[++i], largest);
}

// The department wins when both options are given; number() tests them in the same order, so kind
// and number belong together.
appointments::ListKind DepartmentAreaOptions::kind() const {
    return department ? appointments::ListKind::Department
           : area     ? appointments::ListKind::Area
                      : appointments::ListKind::All;
}

std::int16_t DepartmentAreaOptions::number() const {
    // The cast keeps the value as long as `largest` was at most 32767, its default in take.
    return static_cast<std::int16_t>(department ? *department : area ? *area : 0);
}

bool takeLock(ToolContext& c, platform::SingleInstanceLock& lock) {
    const std::string& dir = c.programDirectory;
    switch (lock.acquire(dir)) {
        case platform::LockState::Acquired:
            return true;
        case platform::LockState::Busy:
            c.err << toolText(4900, {dir}) << '\n';
            return false;
        case platform::LockState::MissingDirectory:
            c.err << toolText(4901, {dir}) << '\n';
            return false;
        case platform::LockState::NotWritable:
            c.err << toolText(4902, {dir, platform::kLockFileName}) << '\n';
            return false;
        case platform::LockState::Failed:
            break;
    }
    c.err << toolText(4903, {dir, platform::kLockFileName}) << '\n';
    return false;
}

// The store is built on the cache, so m_cache must stay declared before m_store. The empty
// calendar lets calendar() and bookContext() work without loadCalendar.
Session::Session(ToolContext& c)
    : m_context(c),
      m_cache(c.files, appointments::CachingFileSystem::isIndexFile),
      m_store(m_cache),
      m_calendar(std::make_unique<calendar::Calendar>(c.services)) {}

bool Session::loadCalendar() {
    auto loaded = loadToolCalendar(m_context);
    if (!loaded) {
        return false;
    }
    // Replaced only after a successful load. The old calendar is destroyed here, so a reference
    // taken from calendar() earlier must not be used afterwards.
    m_calendar = std::move(loaded);
    return true;
}

bool Session::open() {
    if (!takeLock(m_context, m_lock)) {
        return false;
    }
    // Found as the planner finds it (in any case of its name): the character
    // set decides how texts are stored.
    const std::string iniPath =
        settings::settingsFilePath(m_context.files, m_context.programDirectory);
    m_settings = settings::loadSettings(m_context.files, m_context.services, iniPath);
    // A character-set switch that the planner could not finish is completed
    // first, as the planner's start does, so the texts are read in one set.
    appointments::finishCharacterSetSwitch(m_context.files, m_context.services,
                                           m_context.programDirectory, iniPath,
                                           m_settings.asciiStorage);
    // Returns no result, so hasPageCache tells whether it worked. It comes before openBook, which
    // is handed this store.
    m_store.initPageCache();
    if (!m_store.hasPageCache()) {
        m_context.err << toolText(util::kOutOfMemoryString) << '\n';
        return false;
    }
    m_book = AppointmentBook::openBook(m_context.services, m_store, m_context.programDirectory,
                                       m_settings.asciiStorage);
    if (!m_book) {
        m_context.err << toolText(4904) << '\n';
        return false;
    }
    return true;
}

bool Session::select(const DepartmentAreaOptions& choice, std::int32_t from, std::int32_t to,
                     appointments::AppointmentSelection& selection) {
    if (!appointments::fillSelection(*m_book, choice.kind(), choice.number(), from, to,
                                     selection)) {
        m_context.err << toolText(4906) << '\n';
        return false;
    }
    return true;
}

void Session::loadLists() {
    // Needs the settings that open() read, because asciiStorage goes along with the list files.
    const master_data::ListFiles where{m_context.files, m_context.services,
                                       m_context.programDirectory, m_settings.asciiStorage};
    m_lists = master_data::loadLists(where);
}

bool Session::openForImport(int department, int area) {
    if (!open()) {
        return false;
    }
    loadLists();
    return listsHold(department, area);
}

bool Session::listsHold(int department, int area) {
    // Both numbers must fit 16 bits, or another number would be looked up. Zero gets no special
    // treatment: it too must be in the lists.
    const auto* const knownDepartment =
        master_data::findByNumber(m_lists.departments, static_cast<std::int16_t>(department));
    const auto* const knownArea =
        master_data::findByNumber(m_lists.areas, static_cast<std::int16_t>(area));
    if (knownDepartment != nullptr && knownArea != nullptr) {
        return true;
    }
    // When both are unknown, only the department is named.
    m_context.err << (knownDepartment == nullptr ? toolText(4943, {department})
                                                 : toolText(4944, {area}))
                  << '\n';
    close();
    return false;
}

bool Session::backupBeforeChange() {
    // A backup already made in this run is enough, so repeated calls return here.
    if (m_book->backupMade()) {
        return true;
    }
    m_book->makeBackupIfNeeded();
    if (m_book->backupOnDisk()) {
        return true;
    }
    // The batch is ended before the book is closed, and its result is dropped because the call
    // fails anyway.
    m_context.err << toolText(4948) << '\n';
    (void)m_book->endSyncBatch();
    close();
    return false;
}

bool Session::close() {
    if (!m_book) {
        return true;
    }
    // closeBook is done also when writing failed; that is no success here.
    const bool closed = m_book->closeBook(false) && !m_book->closeFailed();
    // Done whatever the outcome, so the destructor does not try a failed close again.
    m_book.reset();
    if (!closed) {
        m_context.err << toolText(4905) << '\n';
    }
    return closed;
}

std::string shownAppointment(const appointments::Appointment& a) {
    std::string line = calendar::dateText(a.date);
    // Drops leading blanks from the date; if there were nothing else, npos would make erase clear
    // the whole line.
    line.erase(0, line.find_first_not_of(' '));
    if (a.hasTime()) {
        line += ' ' + util::formatTime(a.start);
    }
    return platform::ansiToUtf8(line + ' ' + a.text);
}

CheckedStore storeUnlessConflict(appointments::BookContext& context, appointments::Appointment& a) {
    using Kind = appointments::ConflictOutcome::Kind;
    const appointments::ConflictOutcome outcome = appointments::checkConflict(context.book, a);
    if (outcome.kind == Kind::Busy || outcome.kind == Kind::Shorter) {
        return {false, toolText(outcome.kind == Kind::Busy ? 61 : 60, {outcome.minutes})};
    }
    // An Error outcome skips the store. No conflict text then means a failure, while a refusal
    // above carries its message.
    return {outcome.kind != Kind::Error && appointments::storeAppointment(context, a),
            std::nullopt};
}

bool finishImport(ToolContext& c, Session& session, int stored, int skipped) {
    // The sync comes before the close. If it fails, close() is skipped here and left to the
    // session's destructor, and no counts are printed.
    if (!session.book().endSyncBatch() || !session.close()) {
        return false;
    }
    c.out << toolText(4951, {stored, skipped}) << '\n';
    return true;
}

std::optional<calendar::DayNumber> readDate(ToolContext& c, const std::string& text) {
    // Reads the date relative to today, with 12 months and no month names, so unlike parseToolDate
    // it needs no loaded calendar.
    return calendar::parseDateText(platform::utf8ToAnsi(text), {},
                                   calendar::todayDayNumber(c.services), 12);
}

}  // namespace tool::session
