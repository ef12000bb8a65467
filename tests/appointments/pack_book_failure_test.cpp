// Packing when a file call fails: every call of a pack is failed in turn, once
// or for good, and the error dialog is answered with retry or with no. After
// each, the user has been told what state the files are in, and the same run
// can still list, store and close; the next start has every appointment.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "appointments/book_checker.h"
#include "appointments/caching_file_system.h"
#include "appointments/pack_book.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "platform/charset.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

using platform::Answer;

// Retry up to three times in a row (or never), yes to every question, and
// every other box remembered by its text.
struct PackServices {
    explicit PackServices(bool retry)
        : services({.retriesInARow = retry ? 3 : 0, .otherQuestions = Answer::Yes}) {
        services.onMessage = [this](const platform::Message& m) {
            if (!m.caption.ends_with("Wiederholen?") && m.buttons == platform::Buttons::Ok) {
                messages.push_back(m.text);
            }
        };
    }
    support::AnsweringServices services;
    std::vector<std::string> messages;
};

constexpr int kAppointments = 30;  // every third is deleted before the pack
const std::string kUnchanged = "Packen abgebrochen - die Termindatei ist unverändert.";

std::vector<Appointment> prepare(BookFixture& f) {
    f.open();
    std::vector<Appointment> added;
    for (int i = 0; i < kAppointments; ++i) {
        added.push_back(
            f.add(kMonday + i % 20, 600 + 60 * (i / 20), 30, 1, "p" + std::to_string(i) + " x"));
    }
    f.close();
    return added;
}

std::vector<std::string> liveTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < kAppointments; ++i) {
        if (i % 3 != 0) {
            out.push_back("p" + std::to_string(i) + " x");
        }
    }
    return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct RunResult {
    int calls = 0;
    PackResult result = PackResult::Failed;
    std::vector<std::string> messages;
    bool replaced = false;  // PLAN.TER on disk is the packed file
};

// One run of the program: open, pack (the fault counted from the pack's first
// call), then with the disk sound again a month query, a store and the close.
RunResult packRun(BookFixture& f, std::vector<Appointment> added, bool retry,
                  std::optional<std::pair<int, bool>> fault) {
    RunResult r;
    PackServices ui(retry);
    f.files.clearFaults();
    CachingFileSystem cached(f.files, CachingFileSystem::isIndexFile);
    store::RecordStore s(cached);
    s.initPageCache();
    auto book = AppointmentBook::openBook(ui.services, s, f.dir.path(), true);
    EXPECT_TRUE(book != nullptr);
    if (!book) {
        return r;
    }
    RecordingListener listener;
    BookContext c{*book, listener, f.areas, f.calendar, f.hours};
    // Deleted in the same run, so the indexes hold changes not yet on the disk
    // when the pack starts.
    for (int i = 0; i < kAppointments; i += 3) {
        Appointment& a = added[static_cast<std::size_t>(i)];
        a.deleteRequested = true;
        EXPECT_TRUE(storeAppointment(c, a));
    }
    f.files.resetCounts();
    if (fault) {
        f.files.failCall(std::nullopt, fault->first, platform::kErrWrite, fault->second);
    }
    r.result = packBook(c, true);
    r.calls = f.files.callCount();
    r.messages = ui.messages;
    const auto bytes = f.dir.read("PLAN.TER");
    r.replaced = bytes && bytes->size() == (liveTexts().size() + 1) * kRecordSize;
    if (fault && fault->second && r.result == PackResult::Failed && r.replaced) {
        // While the disk still fails, a use of the book is refused with a
        // message that says why, instead of a row of error dialogs.
        ui.messages.clear();
        AppointmentSelection refused;
        EXPECT_FALSE(book->queryByDate(kMonday, kMonday + 30, refused));
        EXPECT_TRUE(!ui.messages.empty() &&
                    ui.messages.back().find("zur Zeit nicht") != std::string::npos);
    }
    f.files.clearFaults();

    ui.messages.clear();
    ui.services.errorDialogs = 0;
    AppointmentSelection month;
    EXPECT_TRUE(book->queryByDate(kMonday - 1, kMonday + 30, month));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < month.size(); ++i) {
        texts.push_back(month[i].text);
    }
    EXPECT_EQ(sorted(texts), sorted(liveTexts()));
    Appointment later;
    later.date = kMonday + 25;
    later.start = 900;
    later.duration = 30;
    later.area = 2;
    later.department = 1;
    later.text = "danach";
    EXPECT_TRUE(storeAppointment(c, later));
    EXPECT_TRUE(book->closeBook(false));
    EXPECT_FALSE(book->closeFailed());
    EXPECT_EQ(ui.services.errorDialogs, 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    return r;
}

// The next start: a sound book with every appointment that was stored.
void verifyNextStart(BookFixture& f) {
    PackServices ui(false);
    f.cached.clear();
    f.book = AppointmentBook::openBook(ui.services, f.store, f.dir.path(), true);
    ASSERT_TRUE(f.book != nullptr);
    std::vector<std::string> texts;
    f.book->forEachRecord([&](std::int32_t, std::span<const std::uint8_t, kRecordSize> r) {
        texts.push_back(decodeRecord(r).text);
        return true;
    });
    std::vector<std::string> expected = liveTexts();
    expected.push_back("danach");
    EXPECT_EQ(sorted(texts), sorted(expected));
    EXPECT_TRUE(f.book->closeBook(false));
    f.book.reset();
    EXPECT_EQ(ui.services.errorDialogs, 0);
    for (const auto& p : checkBookFiles(f.files, f.dir.path()).problems) {
        ADD_FAILURE() << p;
    }
}

class BookPackFailure : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(BookPackFailure, EveryCallTellsTheUserAndTheRunGoesOn) {
    const auto [persistent, retry] = GetParam();
    BookFixture sizing;
    const RunResult clean = packRun(sizing, prepare(sizing), retry, std::nullopt);
    ASSERT_EQ(clean.result, PackResult::Packed);
    ASSERT_GT(clean.calls, 20);
    std::map<std::string, int> seen;
    for (int k = 1; k <= clean.calls; ++k) {
        SCOPED_TRACE("fault at call " + std::to_string(k));
        BookFixture f;
        const RunResult r = packRun(f, prepare(f), retry, std::pair{k, persistent});
        if (r.result == PackResult::Packed) {
            EXPECT_TRUE(r.messages.empty()) << r.messages.front();
        } else {
            // Exactly one message, and it says what the files really are.
            ASSERT_EQ(r.messages.size(), 1u);
            const std::string& m = r.messages.front();
            if (r.replaced) {
                EXPECT_NE(m.find(platform::ansi("gepackt")), std::string::npos) << m;
                EXPECT_NE(m.find(platform::ansi("nächsten Start")), std::string::npos) << m;
            } else {
                EXPECT_EQ(m, platform::ansi(kUnchanged));
            }
            ++seen[r.replaced ? "replaced" : "unchanged"];
        }
        verifyNextStart(f);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    if (persistent && !retry) {
        // The loop reached both ends: failures before and after the new file
        // took the old one's place.
        EXPECT_GT(seen["unchanged"], 0);
        EXPECT_GT(seen["replaced"], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FailOnceOrForGood, BookPackFailure,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), faultCaseName);

}  // namespace
}  // namespace appointments
