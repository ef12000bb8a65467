// A program directory with an appointment book on the real file layer (through
// fault injection and the block cache), scripted services, a calendar with a Saturday/Sunday
// weekend, two areas and the default working hours.

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "appointments/appointment_book.h"
#include "appointments/book_context.h"
#include "appointments/book_listener.h"
#include "appointments/caching_file_system.h"
#include "calendar/calendar.h"
#include "master_data/department_list.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "settings/settings.h"
#include "store/record_store.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace fixture {

struct RecordingListener final : appointments::BookListener {
    void appointmentRemoved(const appointments::Appointment& a) override {
        events.push_back("removed " + a.text);
    }
    void appointmentAdded(const appointments::Appointment& a) override {
        events.push_back("added " + a.text);
    }
    void closeViews() override { events.push_back("closeViews"); }
    std::vector<std::string> events;
};

// What storeAppointment and packBook need around a book that a test opened by
// hand (a fault loop's own run, a crash child): nobody to tell, no areas, an
// empty calendar and the default working hours.
struct BookSurroundings {
    explicit BookSurroundings(const platform::Clock& clock) : calendar(clock) {}
    appointments::BookContext context(appointments::AppointmentBook& book) {
        return {book, listener, areas, calendar, hours};
    }

    appointments::NoViews listener;
    master_data::AreaList areas;
    calendar::Calendar calendar;
    settings::WorkingHours hours;
};

// The name of a fault-loop case with the parameters (fail for good, answer
// with retry): "OnceNo", "ForGoodRetry", ...
std::string faultCaseName(const ::testing::TestParamInfo<std::tuple<bool, bool>>& info);

// The fault loop over a whole operation: `attempt(persistent, k, hit)` runs it
// with the k-th file call failing, once and then for good, for k = 1, 2, ...
// and says in `hit` whether the fault was reached; the loop for each kind ends
// with the first run that no longer reaches it. `what` names the operation in
// the failures: one that makes `limit` calls or more, or one of whose calls
// none could be failed.
template <class Attempt>
void forEachFailingCall(int limit, const std::string& what, Attempt attempt) {
    for (const bool persistent : {false, true}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE((persistent ? "for good, call " : "once, call ") + std::to_string(k));
            ASSERT_LT(k, limit) << what << " keeps making calls";
            bool hit = false;
            attempt(persistent, k, hit);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            if (!hit) {
                EXPECT_GT(k, 1) << "no call of " << what << " could be failed";
                break;
            }
        }
    }
}

// Monday 2 March 1992 and the days after it.
inline constexpr std::int32_t kMonday = 2448684;

// An appointment not stored yet (start -1: untimed).
appointments::Appointment appointmentOn(std::int32_t date, int start, int duration, int area,
                                        const std::string& text, int department = 1);

class BookFixture {
public:
    BookFixture();
    ~BookFixture();

    // Opens (or creates) the book; fails the test when it cannot.
    appointments::AppointmentBook& open();
    // Closes it without a question; fails the test when that fails.
    void close();
    appointments::BookContext context();
    // Stores a new timed (or untimed: start -1) appointment; fails the test when
    // the store refuses it.
    appointments::Appointment add(std::int32_t date, int start, int duration, int area,
                                  const std::string& text, int department = 1);
    // A closed book holding one appointment with this text (Monday, 9 to 10
    // o'clock, area 1), as record 1.
    void closedBookWith(const std::string& text);
    // Deletes a stored appointment through storeAppointment; false when the
    // store refuses it.
    [[nodiscard]] bool remove(appointments::Appointment a);
    // A closed book of "eins", "zwei" and "drei" (records 1-3, Monday 9, 11
    // and 13 o'clock) in which "zwei" was deleted: record 2 heads the freed
    // chain. Returns "zwei" as it was stored.
    appointments::Appointment closedBookWithSecondFreed();
    // Every appointment of the date index, in index order, as "text@record".
    std::vector<std::string> dateOrder();
    // The problems of the whole-book check (empty: sound).
    std::vector<std::string> check();

    support::TempDir dir;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem files{posix};
    // The book works through the block cache, as in the application.
    appointments::CachingFileSystem cached{files, appointments::CachingFileSystem::isIndexFile};
    store::RecordStore store{cached};
    support::FakeServices ui;
    calendar::Calendar calendar{ui};
    master_data::AreaList areas;
    settings::WorkingHours hours;
    RecordingListener listener;
    std::unique_ptr<appointments::AppointmentBook> book;
};

}  // namespace fixture
