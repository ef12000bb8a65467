// tool/book_session.h
//
// What the kdwtool commands on the appointment book share: the open book with
// its lock, settings, lists and calendar (Session), and the handling of help,
// usage faults and date arguments.

#pragma once
#include <memory>
#include <optional>
#include <string>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "appointments/character_set_switch.h"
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

namespace tool::session {

using appointments::AppointmentBook;

using tool::wantsHelp;

// The problem, then the help (string `help`); kExitUsage.
inline int usage(ToolContext& c, const char* command, const std::string& problem, int help) {
    return usageError(c, command, problem, toolText(help));
}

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

// nullopt for no date; the caller says so as a usage error (badDate).
inline std::optional<calendar::DayNumber> readDate(ToolContext& c, const std::string& text) {
    return calendar::parseDateText(platform::utf8ToAnsi(text), {},
                                   calendar::todayDayNumber(c.services), 12);
}

}  // namespace tool::session
