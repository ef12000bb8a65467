// Packing: records numbered anew, the questions, and nothing lost on failure.

#include <gtest/gtest.h>

#include "appointments/pack_book.h"
#include "book_fixture.h"
#include "platform/charset.h"

namespace appointments {
namespace {

using namespace fixture;

using platform::Answer;
using support::MessageMatch;

// Records 1 to 5, of which 2 and 4 are deleted again.
void fiveWithTwoAndFourDeleted(BookFixture& f) {
    // Leaves the book open for the caller to close. The file then has six places: record 0 in
    // front, and records 1 to 5 with gaps at 2 and 4.
    f.open();
    std::vector<Appointment> added;
    for (int i = 1; i <= 5; ++i) {
        added.push_back(
            f.add(kMonday + i, 600, 30, 1,
                  platform::ansi("Nr. ") + std::to_string(i) + platform::ansi(" Übung")));
    }
    // These are indexes into added, not record numbers: index 1 holds record 2 and index 3 holds
    // record 4.
    for (int i : {1, 3}) {
        ASSERT_TRUE(f.remove(added[static_cast<std::size_t>(i)]));
    }
}

TEST(BookPack, RenumbersTheRecordsInUseAndKeepsTheirBytes) {
    BookFixture f;
    fiveWithTwoAndFourDeleted(f);
    f.close();
    // Read after the close, so that the deletions are in the file and its bytes can be compared
    // with the packed ones.
    const std::string old = *f.dir.read("PLAN.TER");
    f.open();
    // The expected box has to be registered before packBook, which asks while it runs. With true
    // as its second argument, as in the sync test below, no such question is expected.
    f.ui.expectMessage({"Haben Sie die Datensicherung durchgeführt?", "Achtung!",
                        platform::Icon::Question, platform::Buttons::YesNo},
                       Answer::Yes);
    BookContext c = f.context();
    EXPECT_EQ(packBook(c), PackResult::Packed);
    EXPECT_EQ(f.listener.events.back(), "closeViews");
    // The length counts record 0 too: 3 records in use plus 1 gives 4, down from 6.
    EXPECT_EQ(f.book->fileLength(), 4);
    EXPECT_EQ(f.book->usedRecords(), 3);
    const std::string mon = platform::ansi(" Übung");
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"Nr. 1" + mon + "@1", "Nr. 3" + mon + "@2",
                                                       "Nr. 5" + mon + "@3"}));
    f.close();
    EXPECT_TRUE(f.check().empty());
    EXPECT_FALSE(f.dir.exists(kPackFileName));
    const std::string packed = *f.dir.read("PLAN.TER");
    ASSERT_EQ(packed.size(), 4 * kRecordSize);
    // Old records 1, 3, 5 byte for byte (texts stay in the OEM set).
    for (int i : {0, 1, 2}) {
        // For i = 2 this compares new record 3 with old record 5. Record 0 is not compared.
        EXPECT_EQ(packed.substr((1 + i) * kRecordSize, kRecordSize),
                  old.substr((1 + 2 * i) * kRecordSize, kRecordSize));
    }
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
}

TEST(BookPack, NothingToPackAndNoToTheQuestionChangeNothing) {
    BookFixture f;
    f.open();
    f.add(kMonday, 600, 30, 1, "eins");
    f.ui.expectMessage(
        {"Packen nicht erforderlich!", "Achtung!", platform::Icon::Warning, platform::Buttons::Ok});
    BookContext c = f.context();
    EXPECT_EQ(packBook(c), PackResult::NotNeeded);
    // Adding and removing a second appointment leaves a gap at record 2, so the next pack has work
    // to do and gets as far as the question.
    ASSERT_TRUE(f.remove(f.add(kMonday, 660, 30, 1, "zwei")));
    f.ui.expectMessage(MessageMatch::containing("Datensicherung"), Answer::No);
    EXPECT_EQ(packBook(c), PackResult::Declined);
    EXPECT_EQ(f.book->fileLength(), 3);
    // Views may be closed only when the pack really goes ahead, so neither early return may send
    // this event.
    EXPECT_EQ(std::count(f.listener.events.begin(), f.listener.events.end(), "closeViews"), 0);
}

// The packed file replaces the only copy of the appointments, so it must be on
// the disk (synced) before the rename; a sync that fails leaves PLAN.TER alone.
TEST(BookPack, APackedFileThatCannotBeSyncedDoesNotReplaceTheBook) {
    BookFixture f;
    fiveWithTwoAndFourDeleted(f);
    f.close();
    const std::string old = *f.dir.read("PLAN.TER");
    f.open();
    f.files.failCall(platform::FileCall::Sync, 1, platform::kErrWrite, true);
    f.ui.expectMessage(
        MessageMatch::containing(kPackFileName, "Fehler beim Schreiben - Wiederholen?"),
        Answer::Cancel);
    f.ui.expectMessage(MessageMatch::containing("Packen abgebrochen"), Answer::Ok);
    BookContext c = f.context();
    EXPECT_EQ(packBook(c, true), PackResult::Failed);
    f.files.clearFaults();
    EXPECT_FALSE(f.dir.exists(kPackFileName));
    // Still record 0 plus five records, gaps included: the old numbering holds in the running book
    // as well as on the disk.
    EXPECT_EQ(f.book->fileLength(), 6);
    f.close();
    const std::string after = *f.dir.read("PLAN.TER");
    ASSERT_EQ(after.size(), old.size());
    EXPECT_EQ(after.substr(kRecordSize), old.substr(kRecordSize));
    EXPECT_TRUE(f.check().empty());
}

}  // namespace
}  // namespace appointments
