// Opening, stamping, rebuilding and closing the appointment book.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "appointments/book_files.h"
#include "book_fixture.h"
#include "platform/charset.h"

namespace appointments {
namespace {

using namespace fixture;

using platform::Answer;
using support::MessageMatch;

TEST(BookOpen, FirstStartCreatesEmptyFilesAndSecondStartTrustsThem) {
    BookFixture f;
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Created);
    EXPECT_EQ(f.book->fileLength(), 1);
    f.close();
    EXPECT_EQ(f.dir.read("PLAN.TER")->size(), kRecordSize);
    for (const char* name : {kDateIndexName, kDepartmentIndexName, kAreaIndexName}) {
        EXPECT_TRUE(f.dir.exists(name)) << name;
    }
    EXPECT_TRUE(f.check().empty());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
}

TEST(BookOpen, PlanTerCutBeforeItsHeaderIsMadeAnew) {
    BookFixture f;
    f.dir.write("PLAN.TER", "");
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Created);
    f.add(kMonday, 540, 60, 1, "eins");
    f.close();
    EXPECT_TRUE(f.check().empty());
}

// Files copied from a system that spelt names in lower case are the book: a
// second, empty PLAN.TER beside them would hide every appointment.
TEST(BookOpen, FilesInLowerCaseAreTheBook) {
    BookFixture f;
    f.closedBookWith("eins");
    for (const char* name : {kDataFileName, kDateIndexName, kDepartmentIndexName, kAreaIndexName}) {
        std::string lower = name;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        ASSERT_EQ(std::rename(f.dir.file(name).c_str(), f.dir.file(lower).c_str()), 0);
    }
    f.open();
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1"}));
    f.add(kMonday, 660, 60, 1, "zwei");
    f.close();
    EXPECT_FALSE(f.dir.exists(kDataFileName));
    EXPECT_TRUE(f.check().empty());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "zwei@2"}));
}

TEST(BookOpen, RunWithoutChangesLeavesStampsEqual) {
    BookFixture f;
    f.closedBookWith("eins");
    f.open();
    AppointmentSelection s;
    EXPECT_TRUE(f.book->queryByDate(kMonday, kMonday, s));
    f.close();
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
}

TEST(BookOpen, MissingIndexRebuildsAllThree) {
    BookFixture f;
    f.open();
    f.add(kMonday, 540, 60, 1, "eins");
    f.add(kMonday + 1, -1, 5, 2, "zwei", 2);
    f.close();
    std::remove(f.dir.file("PLANABT.IDX").c_str());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
    AppointmentSelection s;
    EXPECT_TRUE(f.book->queryByDepartment(2, 0, 2147483647, s));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].text, "zwei");
    f.close();
    EXPECT_TRUE(f.check().empty());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
}

TEST(BookOpen, UncleanEndRebuildsFreeChainBeforeAnythingIsAdded) {
    BookFixture f;
    const Appointment b = f.closedBookWithSecondFreed();
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The header of this close names record 2 as the head of the freed chain.
    const std::string header = f.dir.read("PLAN.TER")->substr(0, kRecordSize);

    f.open();
    const Appointment d = f.add(kMonday, 900, 60, 1, "vier");
    EXPECT_EQ(d.recordNumber, b.recordNumber);
    f.book.reset();
    // A crash leaves the header of the last close and the in-use mark.
    std::string bytes = *f.dir.read("PLAN.TER");
    bytes.replace(0, kRecordSize, header);
    bytes[kInUseMarkOffset] = 1;
    f.dir.write("PLAN.TER", bytes);
    EXPECT_FALSE(f.check().empty());

    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
    const Appointment e = f.add(kMonday + 1, 540, 60, 1, "fuenf");
    EXPECT_EQ(e.recordNumber, 4);
    f.close();
    EXPECT_TRUE(f.check().empty());
    f.open();
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "drei@3", "vier@2", "fuenf@4"}));
}

// A header whose counts no file of its length can have is damage even when the
// book was closed properly: the chain and the counts are rebuilt from the
// records, as after an unclean end, and the scan and the next deletion work.
TEST(BookOpen, HeaderCountsThatCannotBeTrueRebuildTheChain) {
    for (const std::uint32_t freeCount : {0x7FFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(freeCount);
        BookFixture f;
        const Appointment b = f.closedBookWithSecondFreed();
        ASSERT_FALSE(::testing::Test::HasFailure());
        platform::FileTime stamp;
        ASSERT_EQ(f.posix.modificationTime(f.dir.file("PLAN.TER"), stamp), 0);
        std::string bytes = *f.dir.read("PLAN.TER");
        for (int i = 0; i < 4; ++i) {
            bytes[4 + static_cast<std::size_t>(i)] =
                static_cast<char>((freeCount >> (8 * i)) & 0xFF);
        }
        f.dir.write("PLAN.TER", bytes);
        // The indexes keep PLAN.TER's time, so only the counts tell.
        ASSERT_EQ(f.posix.setModificationTime(f.dir.file("PLAN.TER"), stamp), 0);

        EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
        EXPECT_EQ(f.add(kMonday + 1, 540, 60, 1, "vier").recordNumber, b.recordNumber);
        AppointmentSelection s;
        EXPECT_TRUE(f.book->scanText(util::compilePattern("e", false), false, s));
        EXPECT_EQ(s.size(), 3u);
        EXPECT_TRUE(f.remove(s[0]));
        f.close();
        EXPECT_TRUE(f.check().empty());
        EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
        EXPECT_EQ(f.dateOrder().size(), 2u);
    }
}

// A book left with the in-use mark is rebuilt at open. When that rebuild is
// given up half way (the indexes made anew but not filled, the chain not
// complete), the mark must stay: the file times of files written one after the
// other can be equal, so without it the next start could trust the half-built
// indexes.
TEST(BookOpen, ARebuildGivenUpKeepsTheMarkForTheNextStart) {
    const auto prepare = [](BookFixture& f) {
        f.open();
        f.add(kMonday, 540, 60, 1, "eins");
        f.add(kMonday, 660, 60, 1, "zwei");
        f.add(kMonday + 1, 540, 60, 2, "drei");
        f.close();
        std::string bytes = *f.dir.read("PLAN.TER");
        bytes[kInUseMarkOffset] = 1;
        f.dir.write("PLAN.TER", bytes);
    };
    const auto openWithFault = [](BookFixture& f, std::optional<int> k) {
        f.cached.clear();
        f.files.resetCounts();
        if (k) {
            f.files.failCall(std::nullopt, *k, platform::kErrRead);
        }
        auto book = AppointmentBook::openBook(f.ui, f.store, f.dir.path(), true);
        const int calls = f.files.callCount();
        f.files.clearFaults();
        if (book) {
            book->closeBook(false);
        }
        return std::pair{book != nullptr, calls};
    };
    BookFixture sizing;
    prepare(sizing);
    const auto [opened, calls] = openWithFault(sizing, std::nullopt);
    ASSERT_TRUE(opened);
    int failedOpens = 0;
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE("fault at call " + std::to_string(k));
        BookFixture f;
        prepare(f);
        f.ui.answerUnexpectedMessages(Answer::Cancel);
        if (openWithFault(f, k).first) {
            continue;
        }
        ++failedOpens;
        bool mark = false;
        ASSERT_EQ(readInUseMark(f.posix, f.dir.file("PLAN.TER"), mark), platform::kOk);
        EXPECT_TRUE(mark);
        f.ui.answerUnexpectedMessages(std::nullopt);
        EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
        EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "zwei@2", "drei@3"}));
        f.close();
        EXPECT_TRUE(f.check().empty());
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(failedOpens, 0);
}

// The whole rebuild empties the header's chain first. When a later step of it
// is given up, the files must not pass for closed properly: the emptied chain
// would lose every freed record for good.
TEST(BookRebuild, GivenUpAfterTheChainWasEmptiedRebuildsAtTheNextStart) {
    BookFixture f;
    const Appointment b = f.closedBookWithSecondFreed();
    ASSERT_FALSE(::testing::Test::HasFailure());

    f.open();
    // Completing a cut last record asks for the size: the step after the chain
    // was emptied.
    f.files.failCall(platform::FileCall::Size, 1, platform::kErrRead);
    f.ui.expectMessage(MessageMatch::containing("PLAN.TER", "Fehler beim Lesen - Wiederholen?"),
                       Answer::Cancel);
    EXPECT_FALSE(f.book->rebuildAll());
    EXPECT_TRUE(f.files.faultHit());
    f.files.clearFaults();
    f.close();

    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Rebuilt);
    EXPECT_EQ(f.add(kMonday + 1, 540, 60, 1, "vier").recordNumber, b.recordNumber);
    f.close();
    EXPECT_TRUE(f.check().empty());
}

TEST(BookClose, NoRestoresTheBackupAndLeavesStampsEqual) {
    BookFixture f;
    f.closedBookWith("alt");
    const auto before = f.dir.read("PLAN.TER");

    f.open();
    f.add(kMonday, 660, 60, 1, "neu");
    EXPECT_TRUE(f.dir.exists("PLAN.TE~"));
    f.ui.expectMessage({"Änderungen in der Termindatei speichern?", "Achtung!",
                        platform::Icon::Warning, platform::Buttons::YesNoCancel},
                       Answer::No);
    EXPECT_TRUE(f.book->closeBook(true));
    f.book.reset();
    EXPECT_EQ(f.dir.read("PLAN.TER"), before);
    EXPECT_TRUE(f.check().empty());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"alt@1"}));
}

TEST(BookClose, NoBringsBackFreedRecordsAndTheirChainByteForByte) {
    BookFixture f;
    f.open();
    f.add(kMonday, 540, 60, 1, "eins");
    const Appointment gone = f.add(kMonday, 600, 60, 1, "weg");
    f.add(kMonday, 660, 60, 1, "drei");
    ASSERT_TRUE(f.remove(gone));
    f.close();
    const auto before = f.dir.read("PLAN.TER");

    f.open();
    f.add(kMonday + 1, 540, 60, 1, "neu");  // takes the freed record 2
    f.add(kMonday + 1, 600, 60, 1, "noch einer");
    f.ui.expectMessage(MessageMatch::containing("speichern?"), Answer::No);
    EXPECT_TRUE(f.book->closeBook(true));
    f.book.reset();
    EXPECT_EQ(f.dir.read("PLAN.TER"), before);
    EXPECT_TRUE(f.check().empty());
    EXPECT_EQ(f.open().openKind(), AppointmentBook::OpenKind::Opened);
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "drei@3"}));
}

TEST(BookClose, NoWithoutABackupOfThisRunKeepsTheChanges) {
    BookFixture f;
    f.open();
    f.add(kMonday, 540, 60, 1, "eins");
    // The list editing committed the run's changes: nothing to go back to.
    f.book->commitChanges();
    f.book->setModified(true);
    f.ui.expectMessage(MessageMatch::containing("speichern?"), Answer::No);
    f.ui.expectMessage(MessageMatch::containing("nicht verworfen werden"), Answer::Ok);
    EXPECT_TRUE(f.book->closeBook(true));
    f.book.reset();
    f.open();
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1"}));
}

TEST(BookClose, CancelKeepsTheBookOpenAndUsable) {
    BookFixture f;
    f.open();
    f.add(kMonday, 540, 60, 1, "eins");
    f.ui.expectMessage(MessageMatch::containing("speichern?"), Answer::Cancel);
    EXPECT_FALSE(f.book->closeBook(true));
    EXPECT_TRUE(f.book->isOpen());
    f.add(kMonday, 660, 60, 1, "zwei");
    f.ui.expectMessage(MessageMatch::containing("speichern?"), Answer::Yes);
    EXPECT_TRUE(f.book->closeBook(true));
    f.book.reset();
    EXPECT_TRUE(f.check().empty());
    f.open();
    EXPECT_EQ(f.dateOrder(), (std::vector<std::string>{"eins@1", "zwei@2"}));
}

TEST(BookCharset, OemInTheFileAnsiInMemory) {
    BookFixture f;
    f.open();
    const std::string text = platform::ansi("Überweisung");
    const Appointment a = f.add(kMonday, -1, 5, 1, text);
    f.close();
    const auto bytes = f.dir.read("PLAN.TER");
    ASSERT_TRUE(bytes);
    const auto at = static_cast<std::size_t>(a.recordNumber) * kRecordSize + kOffsetText + 1;
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[at]), 0x9A);  // Ü in code page 850

    f.open();
    Appointment back;
    back.recordNumber = a.recordNumber;
    ASSERT_TRUE(f.book->readAppointment(back));
    EXPECT_EQ(back.text, text);
    // Read with the ANSI setting, the stored bytes come back unconverted.
    f.book->setAsciiStorage(false);
    ASSERT_TRUE(f.book->readAppointment(back));
    EXPECT_NE(back.text, text);
}

}  // namespace
}  // namespace appointments
