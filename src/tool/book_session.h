// tool/book_session.h
//
// What the kdwtool commands on the appointment book share: the open book with
// its lock, settings, lists and calendar (Session), the reading of date and
// department/area arguments, and the conflict check before an appointment is
// stored.

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "appointments/appointment_book.h"
#include "appointments/appointment_selection.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "calendar/calendar.h"
#include "calendar/date.h"
#include "master_data/list_files.h"
#include "platform/single_instance_lock.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "tool/tool_context.h"

namespace tool::session {

using appointments::AppointmentBook;

// --department N and --area N (N from 0 to `largest`).
struct DepartmentAreaOptions {
    std::optional<int> department;
    std::optional<int> area;

    static bool isOption(const std::string& option);

    // Takes `value` for `option` (one of the two); the problem when it is no number.
    std::optional<std::string> take(const std::string& option, const std::string& value,
                                    int largest = 32767);

    // Takes the value after the option at args[i], moving i onto it; the problem
    // when there is none or it is no number.
    std::optional<std::string> read(const Arguments& args, std::size_t& i, int largest = 32767);

    // The appointment list the options choose: one department's, one area's or all.
    [[nodiscard]] appointments::ListKind kind() const;
    [[nodiscard]] std::int16_t number() const;
};

// The planner's lock on the program directory; false after the cause went to
// stderr. Only a lock another process holds means the planner runs: its index
// files are then in its memory, so no command reads or writes the book meanwhile.
bool takeLock(ToolContext& c, platform::SingleInstanceLock& lock);

// The open book with what it needs around it, under the lock.
class Session {
public:
    explicit Session(ToolContext& c);
    ~Session() { close(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The calendar of the planner (D_KAL.DK3 or --calendar) instead of the empty
    // one; false after the reason went to stderr.
    bool loadCalendar();
    calendar::Calendar& calendar() { return *m_calendar; }

    // Takes the lock, reads the settings (finishing a character-set switch the
    // planner left) and opens the book; false after the reason went to stderr.
    bool open();

    // The appointments from..to of the list `choice` names; false after the
    // reason went to stderr.
    bool select(const DepartmentAreaOptions& choice, std::int32_t from, std::int32_t to,
                appointments::AppointmentSelection& selection);

    void loadLists();

    // open() and loadLists() for an import that stores under `department` and
    // `area`, refusing one that is not in the lists: its appointments would show
    // with a blank symbol and could never be chosen by it. False after the
    // reason went to stderr (and the book was closed).
    bool openForImport(int department, int area);

    // The backup PLAN.TE~ before the first change of the run (inside the sync
    // batch); false after the reason went to stderr and the book was closed. An
    // import that cannot make it stores nothing, so its changes can always be
    // taken back.
    bool backupBeforeChange();

    // False after the reason went to stderr; true when no book is open.
    bool close();

    AppointmentBook& book() { return *m_book; }
    [[nodiscard]] const settings::Settings& settings() const { return m_settings; }
    master_data::Lists& lists() { return m_lists; }
    appointments::BookContext bookContext() {
        return {*m_book, m_windows, m_lists.areas, *m_calendar, m_settings.workingHours};
    }

private:
    // After loadLists: false after the refusal went to stderr and the book was closed.
    bool listsHold(int department, int area);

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
std::string shownAppointment(const appointments::Appointment& a);

// What became of an appointment that plan or import meant to store.
struct CheckedStore {
    bool stored = false;
    std::optional<std::string> conflict;  // refused: the conflict check's message (UTF-8)
};

// Stores `a` unless it overlaps another appointment of its area, as the
// planner's conflict check finds; `stored` is false too on a read or write failure.
CheckedStore storeUnlessConflict(appointments::BookContext& context, appointments::Appointment& a);

// The end of an import: the batch's one sync, the book closed, then the counts;
// false after a failure.
bool finishImport(ToolContext& c, Session& session, int stored, int skipped);

// nullopt for no date; the caller says so as a usage error (badDate).
std::optional<calendar::DayNumber> readDate(ToolContext& c, const std::string& text);

}  // namespace tool::session
