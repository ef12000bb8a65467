// tool/book_session.h
//
// What the kdwtool commands on the appointment book share: the open book with
// its lock, settings, lists and calendar (Session), the reading of date and
// department/area arguments, and the conflict check before an appointment is
// stored.

#pragma once
#include <memory>
#include <optional>
#include <string>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/character_set_switch.h"
#include "appointments/conflict_check.h"
#include "appointments/list_period.h"
#include "appointments/store_appointment.h"
#include "calendar/calendar.h"
#include "calendar/date.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "platform/single_instance_lock.h"
#include "resources/string_table.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "tool/arguments.h"
#include "tool/calendar_access.h"
#include "tool/tool_context.h"
#include "tool/tool_text.h"
#include "util/messages.h"
#include "util/time_text.h"

namespace tool::session {

using appointments::AppointmentBook;

// --department N and --area N (N from 0 to `largest`).
struct DepartmentAreaOptions {
    std::optional<int> department;
    std::optional<int> area;

    static bool isOption(const std::string& option) {
        return option == "--department" || option == "--area";
    }

    // Takes `value` for `option` (one of the two); the problem when it is no number.
    std::optional<std::string> take(const std::string& option, const std::string& value,
                                    int largest = 32767) {
        const auto n = parseToolNumber(value, 0, largest);
        if (!n) {
            return badNumber(value);
        }
        (option == "--department" ? department : area) = *n;
        return std::nullopt;
    }

    // Takes the value after the option at args[i], moving i onto it; the problem
    // when there is none or it is no number.
    std::optional<std::string> read(const Arguments& args, std::size_t& i, int largest = 32767) {
        if (i + 1 >= args.size()) {
            return toolText(4837, {args[i]});
        }
        const std::string& option = args[i];
        return take(option, args[++i], largest);
    }

    // The appointment list the options choose: one department's, one area's or all.
    [[nodiscard]] appointments::ListKind kind() const {
        return department ? appointments::ListKind::Department
               : area     ? appointments::ListKind::Area
                          : appointments::ListKind::All;
    }
    [[nodiscard]] std::int16_t number() const {
        return static_cast<std::int16_t>(department ? *department : area ? *area : 0);
    }
};

// The planner's lock on the program directory; false after the cause went to
// stderr. Only a lock another process holds means the planner runs: its index
// files are then in its memory, so no command reads or writes the book meanwhile.
inline bool takeLock(ToolContext& c, platform::SingleInstanceLock& lock) {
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

// The open book with what it needs around it, under the lock.
class Session {
public:
    explicit Session(ToolContext& c)
        : m_context(c),
          m_cache(c.files, appointments::CachingFileSystem::isIndexFile),
          m_store(m_cache),
          m_calendar(std::make_unique<calendar::Calendar>(c.services)) {}

    // The calendar of the planner (D_KAL.DK3 or --calendar) instead of the empty
    // one; false after the reason went to stderr.
    bool loadCalendar() {
        auto loaded = loadToolCalendar(m_context);
        if (!loaded) {
            return false;
        }
        m_calendar = std::move(loaded);
        return true;
    }
    calendar::Calendar& calendar() { return *m_calendar; }

    // False after the reason went to stderr.
    bool open() {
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

    // The appointments from..to of the list `choice` names; false after the
    // reason went to stderr.
    bool select(const DepartmentAreaOptions& choice, std::int32_t from, std::int32_t to,
                appointments::AppointmentSelection& selection) {
        if (!appointments::fillSelection(*m_book, choice.kind(), choice.number(), from, to,
                                         selection)) {
            m_context.err << toolText(4906) << '\n';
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
            m_context.err << toolText(4905) << '\n';
        }
        return closed;
    }

    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    AppointmentBook& book() { return *m_book; }
    [[nodiscard]] const settings::Settings& settings() const { return m_settings; }
    master_data::Lists& lists() { return m_lists; }
    appointments::BookContext bookContext() {
        return {*m_book, m_windows, m_lists.areas, *m_calendar, m_settings.workingHours};
    }

private:
    ToolContext& m_context;
    platform::SingleInstanceLock m_lock;
    appointments::CachingFileSystem m_cache;
    store::RecordStore m_store;
    std::unique_ptr<calendar::Calendar> m_calendar;
    settings::Settings m_settings;
    master_data::Lists m_lists;
    appointments::NoViews m_windows;
    std::unique_ptr<AppointmentBook> m_book;
};

// An appointment as a message names it: "24. 1. 2025 09:00 Visite" (UTF-8).
inline std::string shownAppointment(const appointments::Appointment& a) {
    std::string line = calendar::dateText(a.date);
    line.erase(0, line.find_first_not_of(' '));
    if (a.hasTime()) {
        line += ' ' + util::formatTime(a.start);
    }
    return platform::ansiToUtf8(line + ' ' + a.text);
}

// What became of an appointment that plan or import meant to store.
struct CheckedStore {
    bool stored = false;
    std::optional<std::string> conflict;  // refused: the conflict check's message (UTF-8)
};

// Stores `a` unless it overlaps another appointment of its area, as the
// planner's conflict check finds; `stored` is false too on a read or write failure.
inline CheckedStore storeUnlessConflict(appointments::BookContext& context,
                                        appointments::Appointment& a) {
    using Kind = appointments::ConflictOutcome::Kind;
    const appointments::ConflictOutcome outcome = appointments::checkConflict(context.book, a);
    if (outcome.kind == Kind::Busy || outcome.kind == Kind::Shorter) {
        return {false, toolText(outcome.kind == Kind::Busy ? 61 : 60, {outcome.minutes})};
    }
    return {outcome.kind != Kind::Error && appointments::storeAppointment(context, a),
            std::nullopt};
}

// The end of an import: the batch's one sync, the book closed, then the counts;
// false after a failure.
inline bool finishImport(ToolContext& c, Session& session, int stored, int skipped) {
    if (!session.book().endSyncBatch() || !session.close()) {
        return false;
    }
    c.out << toolText(4951, {stored, skipped}) << '\n';
    return true;
}

// nullopt for no date; the caller says so as a usage error (badDate).
inline std::optional<calendar::DayNumber> readDate(ToolContext& c, const std::string& text) {
    return calendar::parseDateText(platform::utf8ToAnsi(text), {},
                                   calendar::todayDayNumber(c.services), 12);
}

}  // namespace tool::session
