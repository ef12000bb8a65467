// Fault loops: the k-th call of the file layer fails (once, or for good) while
// the book stores, changes and deletes appointments and closes, or packs. The
// user answers the error dialog with retry or with no. Afterwards a clean open
// must give a sound book that holds every appointment whose store reported
// success, with the content of that store, and none that was deleted.

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "appointments/book_checker.h"
#include "appointments/caching_file_system.h"
#include "appointments/pack_book.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

using platform::Answer;

// The error dialog is answered with retry up to three times in a row (a
// persistent fault must end), then with no; or always with no.
support::AnsweringServices faultServices(bool retry) {
    return support::AnsweringServices(
        {.retriesInARow = retry ? 3 : 0, .otherQuestions = Answer::Yes});
}

struct Expectation {
    std::optional<std::string> text;  // the content stored last; nullopt: deleted
    bool certain = true;              // false once a later store of it failed
};

// The appointments of the book by their first word (the id), read raw.
std::map<std::string, std::vector<std::string>> contents(platform::FileSystem& files,
                                                         const std::string& dir,
                                                         platform::Services& ui) {
    store::RecordStore s(files);
    s.initPageCache();
    auto book = AppointmentBook::openBook(ui, s, dir, true);
    std::map<std::string, std::vector<std::string>> out;
    EXPECT_TRUE(book != nullptr);
    if (!book) {
        return out;
    }
    book->forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
        const Appointment a = decodeRecord(r);
        out[a.text.substr(0, a.text.find(' '))].push_back(a.text);
        return true;
    });
    EXPECT_TRUE(book->closeBook(false));
    return out;
}

struct ScenarioRun {
    int calls = 0;
    std::map<std::string, Expectation> expected;
};

// add 200, change 50, delete 50, close; on a fresh book made before the faults.
ScenarioRun storeScenario(const std::string& dir, platform::FaultyFileSystem& files,
                          platform::Services& ui, const std::optional<std::pair<int, bool>>& fault,
                          int code) {
    ScenarioRun run;
    files.clearFaults();
    files.resetCounts();
    if (fault) {
        files.failCall(std::nullopt, fault->first, code, fault->second);
    }
    CachingFileSystem cached(files, CachingFileSystem::isIndexFile);
    store::RecordStore s(cached);
    s.initPageCache();
    auto book = AppointmentBook::openBook(ui, s, dir, true);
    if (book) {
        BookSurroundings around(ui);
        BookContext c = around.context(*book);
        std::vector<Appointment> added;
        for (int i = 0; i < 200; ++i) {
            Appointment a;
            a.date = kMonday + i / 5;
            a.area = static_cast<std::int16_t>(i % 5 + 1);
            a.start = 600;
            a.duration = 30;
            a.text = "a" + std::to_string(i) + " neu";
            if (storeAppointment(c, a)) {
                run.expected[a.text.substr(0, a.text.find(' '))] = {a.text};
                added.push_back(a);
            }
        }
        for (std::size_t i = 0; i < added.size() && i < 100; ++i) {
            Appointment a = added[i];
            const std::string id = a.text.substr(0, a.text.find(' '));
            if (i % 2 == 0) {
                a.text = id + " geaendert";
                a.start = 700;
            } else {
                a.deleteRequested = true;
            }
            if (storeAppointment(c, a)) {
                run.expected[id] = {a.deleteRequested ? std::nullopt : std::optional(a.text)};
            } else {
                run.expected[id].certain = false;
            }
        }
        book->closeBook(false);
        book.reset();
    }
    run.calls = files.callCount();
    files.clearFaults();
    return run;
}

void verify(const std::string& dir, platform::FaultyFileSystem& files, const ScenarioRun& run) {
    support::AnsweringServices clean = faultServices(false);
    const auto found = contents(files, dir, clean);
    EXPECT_EQ(clean.errorDialogs, 0);
    const BookCheck check = checkBookFiles(files, dir);
    for (const auto& p : check.problems) {
        ADD_FAILURE() << p;
    }
    for (const auto& [id, e] : run.expected) {
        if (!e.certain) {
            continue;
        }
        const auto it = found.find(id);
        if (e.text) {
            ASSERT_TRUE(it != found.end()) << "lost: " << *e.text;
            EXPECT_EQ(it->second, std::vector<std::string>{*e.text}) << id;
        } else {
            EXPECT_TRUE(it == found.end()) << "deleted but present: " << id;
        }
    }
}

void makeEmptyBook(BookFixture& f) {
    f.open();
    f.close();
}

// The calls of a whole scenario, from 1 up; beyond the first 80 (opening,
// first stores) every stride-th, so that each loop stays well under a second
// of work per hundred runs while reaching every phase.
std::vector<int> faultPoints(int calls) {
    std::vector<int> points;
    const int stride = std::max(1, calls / 120);
    for (int k = 1; k <= calls; k += (k < 80 ? 1 : stride)) {
        points.push_back(k);
    }
    return points;
}

class BookFaultLoop : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(BookFaultLoop, StoreChangeDeleteClose) {
    const auto [persistent, retry] = GetParam();
    BookFixture sizing;
    makeEmptyBook(sizing);
    support::AnsweringServices ui = faultServices(retry);
    const ScenarioRun clean = storeScenario(sizing.dir.path(), sizing.files, ui, std::nullopt, 0);
    ASSERT_GT(clean.calls, 100);
    int asked = 0;
    for (const int k : faultPoints(clean.calls)) {
        SCOPED_TRACE("fault at call " + std::to_string(k));
        BookFixture f;
        makeEmptyBook(f);
        support::AnsweringServices faulty = faultServices(retry);
        const ScenarioRun run =
            storeScenario(f.dir.path(), f.files, faulty, std::pair{k, persistent}, 101);
        asked += faulty.errorDialogs > 0 ? 1 : 0;
        verify(f.dir.path(), f.files, run);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // The faults reached the book: nearly every run saw the error dialog.
    EXPECT_GT(asked, static_cast<int>(faultPoints(clean.calls).size()) / 2);
}

// 30 appointments, 10 deleted; the fault hits somewhere in open, pack and close.
TEST_P(BookFaultLoop, Pack) {
    const auto [persistent, retry] = GetParam();
    const auto prepare = [](BookFixture& f, ScenarioRun& run) {
        f.open();
        std::vector<Appointment> added;
        for (int i = 0; i < 30; ++i) {
            added.push_back(f.add(kMonday + i, 600, 30, 1, "p" + std::to_string(i) + " x"));
            run.expected["p" + std::to_string(i)] = {"p" + std::to_string(i) + " x"};
        }
        BookContext c = f.context();
        for (int i = 0; i < 30; i += 3) {
            added[static_cast<std::size_t>(i)].deleteRequested = true;
            EXPECT_TRUE(storeAppointment(c, added[static_cast<std::size_t>(i)]));
            run.expected["p" + std::to_string(i)] = {std::nullopt};
        }
        f.close();
    };
    const auto pack = [](BookFixture& f, platform::Services& ui,
                         const std::optional<std::pair<int, bool>>& fault) {
        f.files.clearFaults();
        f.files.resetCounts();
        if (fault) {
            f.files.failCall(std::nullopt, fault->first, 101, fault->second);
        }
        {
            CachingFileSystem cached(f.files, CachingFileSystem::isIndexFile);
            store::RecordStore s(cached);
            s.initPageCache();
            auto book = AppointmentBook::openBook(ui, s, f.dir.path(), true);
            if (book) {
                NoViews listener;
                BookContext c{*book, listener, f.areas, f.calendar, f.hours};
                packBook(c);
                book->closeBook(false);
            }
        }
        const int calls = f.files.callCount();
        f.files.clearFaults();
        return calls;
    };
    BookFixture sizing;
    ScenarioRun expected;
    prepare(sizing, expected);
    support::AnsweringServices ui = faultServices(retry);
    const int calls = pack(sizing, ui, std::nullopt);
    ASSERT_GT(calls, 20);
    int asked = 0;
    for (const int k : faultPoints(calls)) {
        SCOPED_TRACE("fault at call " + std::to_string(k));
        BookFixture f;
        ScenarioRun run;
        prepare(f, run);
        support::AnsweringServices faulty = faultServices(retry);
        pack(f, faulty, std::pair{k, persistent});
        asked += faulty.errorDialogs > 0 ? 1 : 0;
        verify(f.dir.path(), f.files, run);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(asked, static_cast<int>(faultPoints(calls).size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(FailOnceOrForGood, BookFaultLoop,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), faultCaseName);

}  // namespace
}  // namespace appointments
