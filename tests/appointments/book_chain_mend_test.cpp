// A chain of freed records damaged on disk in a book that was closed properly:
// the start trusts the header (the in-use mark is clear, the counts can be
// true), so the damage shows only when a store first needs a freed record.
// The store mends the chain there and then and stores; what it cannot mend is
// reported as before and loses nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "appointments/book_files.h"
#include "appointments/store_appointment.h"
#include "book_fixture.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

using platform::Answer;
using support::MessageMatch;

// The first field of record n of PLAN.TER (a freed record's link), written
// over the bytes on disk; the file keeps its time, so the indexes still agree.
void setLink(BookFixture& f, std::int32_t n, std::int32_t link) {
    platform::FileTime stamp;
    ASSERT_EQ(f.posix.modificationTime(f.dir.file("PLAN.TER"), stamp), platform::kOk);
    std::string bytes = *f.dir.read("PLAN.TER");
    const auto at = static_cast<std::size_t>(n) * kRecordSize;
    ASSERT_LT(at + 4, bytes.size());
    const auto value = static_cast<std::uint32_t>(link);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    f.dir.write("PLAN.TER", bytes);
    ASSERT_EQ(f.posix.setModificationTime(f.dir.file("PLAN.TER"), stamp), platform::kOk);
}

// A closed book of "eins" .. "fuenf" (records 1-5, on five days) in which
// "zwei" and "vier" were deleted: the chain runs 4 -> 2 -> end, count 2.
void closedBookWithTwoFreed(BookFixture& f) {
    f.open();
    Appointment freed[2];
    const char* texts[] = {"eins", "zwei", "drei", "vier", "fuenf"};
    for (int i = 0; i < 5; ++i) {
        const Appointment a = f.add(kMonday + i, 540, 60, 1, texts[i]);
        if (i == 1 || i == 3) {
            freed[i / 2] = a;
        }
    }
    EXPECT_TRUE(f.remove(freed[0]));
    EXPECT_TRUE(f.remove(freed[1]));
    EXPECT_EQ(f.book->dataFile().firstFree(), 4);
    f.close();
}

struct Damage {
    const char* what;
    std::int32_t record;
    std::int32_t link;
};

// Each of these stops the walk of the chain with 1006 at the first add.
constexpr Damage kDamages[] = {
    {"a link beyond the end of the file", 4, 0x00A00000},
    {"a link to a record in use", 4, 3},
    {"a link back to the head (a circle)", 2, 4},
    {"the chain ends before its count", 4, -1},
    {"a link below -1", 2, -7},
};

TEST(BookChainMend, TheStoreThatFindsTheChainDamagedMendsItAndStores) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        BookFixture f;
        closedBookWithTwoFreed(f);
        setLink(f, damage.record, damage.link);
        ASSERT_FALSE(::testing::Test::HasFailure());

        // No rebuild at the start: the header and the mark give no reason.
        EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
        // No message at all (the fake fails on one); the freed records are used
        // again, lowest first, before the file grows.
        EXPECT_EQ(f.add(kMonday + 5, 540, 60, 1, "sechs").recordNumber, 2);
        EXPECT_EQ(f.add(kMonday + 6, 540, 60, 1, "sieben").recordNumber, 4);
        EXPECT_EQ(f.add(kMonday + 7, 540, 60, 1, "acht").recordNumber, 6);
        f.close();
        EXPECT_TRUE(f.check().empty());

        // The mended files were closed properly: the next start trusts them.
        EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
        EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "drei@3", "fuenf@5", "sechs@2",
                                                           "sieben@4", "acht@6"}));
        f.close();
    }
}

// The mend cannot write the chain (the disk refuses every write of PLAN.TER's
// records): the user sees that error, then the damage as before. Nothing
// stored is lost, the session goes on storing once the disk writes again, and
// the next start rebuilds what the mend left half done.
TEST(BookChainMend, AMendThatFailsReportsTheDamageAndLosesNothing) {
    BookFixture f;
    closedBookWithTwoFreed(f);
    setLink(f, 2, 4);
    ASSERT_FALSE(::testing::Test::HasFailure());
    f.open();
    // A change first: the backup and the in-use mark are written before the
    // fault, so the first write below is the mend's.
    Appointment eins;
    eins.recordNumber = 1;
    ASSERT_TRUE(f.book->readAppointment(eins));
    eins.text = "eins neu";
    BookContext c = f.context();
    ASSERT_TRUE(storeAppointment(c, eins));

    f.files.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
    f.ui.expectMessage(MessageMatch::containing("PLAN.TER", "Fehler beim Schreiben - Wiederholen?"),
                       Answer::No);
    f.ui.expectMessage(
        MessageMatch::containing("PLAN.TER", "Unbekannter Fehler (1006) - Wiederholen?"),
        Answer::No);
    Appointment sechs = appointmentOn(kMonday + 5, 540, 60, 1, "sechs");
    EXPECT_FALSE(storeAppointment(c, sechs));
    EXPECT_TRUE(f.files.faultHit());
    f.files.clearFaults();
    f.ui.verify();

    // The disk writes again: the store works in this session.
    const Appointment sieben = f.add(kMonday + 6, 540, 60, 1, "sieben");
    EXPECT_NE(sieben.recordNumber, 0);
    f.close();

    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
    std::vector<std::string> texts;
    for (const std::string& entry : f.dateOrder()) {
        texts.push_back(entry.substr(0, entry.find('@')));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"eins neu", "drei", "fuenf", "sieben"}));
    // The rebuilt chain hands out the freed records again.
    const Appointment acht = f.add(kMonday + 7, 540, 60, 1, "acht");
    EXPECT_TRUE(acht.recordNumber == 2 || acht.recordNumber == 4) << acht.recordNumber;
    f.close();
    EXPECT_TRUE(f.check().empty());
}

// The k-th file call of the store (its mend included) fails, once or for good,
// and the user retries up to three times, then gives up. The next start finds
// every appointment stored before exactly once, the new one once if the store
// said so (at most once if not), and sound files.
TEST(BookChainMend, AFailingDiskDuringTheMendLosesNothing) {
    forEachFailingCall(
        2000, "the store that mends the chain", [](bool persistent, int k, bool& hit) {
            BookFixture f;
            closedBookWithTwoFreed(f);
            setLink(f, 4, 0x00A00000);
            ASSERT_FALSE(::testing::Test::HasFailure());
            support::AnsweringServices services(
                {.retriesInARow = 3, .otherQuestions = Answer::Yes});
            f.cached.clear();
            f.book = AppointmentBook::openBook(services, f.store, f.dir.path(), true);
            ASSERT_TRUE(f.book);
            ASSERT_EQ(f.book->openKind(), AppointmentBook::OpenKind::Opened);

            f.files.resetCounts();
            f.files.failCall(std::nullopt, k, platform::kErrWrite, persistent);
            Appointment sechs = appointmentOn(kMonday + 5, 540, 60, 1, "sechs");
            BookContext c{*f.book, f.listener, f.areas, f.calendar, f.hours};
            const bool stored = storeAppointment(c, sechs);
            hit = f.files.faultHit();
            f.files.clearFaults();
            if (!stored) {
                EXPECT_GT(services.errorDialogs, 0) << "a store that failed said nothing";
            }
            f.book->closeBook(false);
            f.book.reset();

            f.open();
            std::vector<std::string> texts;
            for (const std::string& entry : f.dateOrder()) {
                texts.push_back(entry.substr(0, entry.find('@')));
            }
            const auto count = std::count(texts.begin(), texts.end(), "sechs");
            if (stored) {
                EXPECT_EQ(count, 1) << "stored, but not there once";
            } else {
                EXPECT_LE(count, 1);
            }
            texts.erase(std::remove(texts.begin(), texts.end(), "sechs"), texts.end());
            EXPECT_EQ(texts, (std::vector<std::string>{"eins", "drei", "fuenf"}));
            // Whatever was left, the chain works again.
            f.add(kMonday + 6, 540, 60, 1, "sieben");
            f.close();
            EXPECT_TRUE(f.check().empty());
        });
}

}  // namespace
}  // namespace appointments
