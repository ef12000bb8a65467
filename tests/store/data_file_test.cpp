/*
 * Checks a file of fixed-size records down to its bytes on disk. Record 0 is the header, which
 * holds the head of a chain of freed records and their count; callers' records start at 1. The
 * tests drive a DataFile, read the outcome from the shared store, and compare the header with one
 * that expectedHeader builds independently. Damage is produced by changing a closed file on disk
 * and opening it again. The close must come first, because changes to the chain fields reach the
 * header on disk only then.
 */
#include "store/data_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "store/byte_order.h"
#include "store/store_fixture.h"
#include "store/store_status.h"

namespace {

using store::DataFile;
// The header as the file format gives it, for record size R.
std::vector<std::uint8_t> expectedHeader(std::uint16_t r, std::int32_t firstFree,
                                         std::int32_t freeCount) {
    // At least 52 bytes, so that the signature at 20 to 51 always fits while the header is built;
    // the resize at the end cuts it to the record size.
    std::vector<std::uint8_t> h(std::max<std::size_t>(r, 52), 0);
    auto put32 = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first. The cast to unsigned makes the shift well defined for negative
            // values too: -1 gives four bytes of 0xFF.
            h[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        }
    };
    put32(0, firstFree);
    put32(4, freeCount);
    put32(8, 0);
    // The record size, also lowest byte first: 136 gives 0x88 and 0x00.
    h[12] = static_cast<std::uint8_t>(r & 0xFF);
    h[13] = static_cast<std::uint8_t>(r >> 8);
    h[19] = 32;
    const char* sig = "K2 Termindatei Format 1.00     \x1A";
    // Copies exactly 32 characters, up to and including \x1A, and leaves out the terminating zero
    // of the literal.
    std::memcpy(h.data() + 20, sig, 32);
    // A header is exactly one record long: for 40 bytes the signature loses its last 12
    // characters, for 14 bytes it vanishes together with everything after the record size.
    h.resize(r);
    return h;
}

// The size must be at least 4, because the first four bytes are cleared without a check. The fill
// value tells records apart in later comparisons.
std::vector<std::uint8_t> record(std::uint16_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> r(size, fill);
    r[0] = r[1] = r[2] = r[3] = 0;  // "in use", as the appointment record has it
    return r;
}

class DataFileTest : public fixture::StoreTest {
protected:
    // PLAN.TER made anew with five records of 136 bytes in use, left open.
    void makeFiveRecords(DataFile& file) {
        // The records get the numbers 1 to 5, which makes fileLength() 6 with the header. The
        // tests below rely on these numbers.
        file.makeFile(path("PLAN.TER"), 136);
        std::int32_t n = 0;
        for (int i = 0; i < 5; ++i) {
            file.addRecord(n, record(136, 1));
        }
    }
};

TEST_F(DataFileTest, FreshFileIsOneHeaderRecord) {
    struct Case {
        const char* name;
        std::uint16_t size;
    };
    const Case cases[] = {
        {"appointment records of 136 bytes", 136},
        {"records of 40 bytes cut the signature after 20 characters", 40},
        {"the smallest record of 14 bytes holds only the fields", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFile file(store);
        file.makeFile(path("F.DAT"), c.size);
        expectOk();
        EXPECT_TRUE(store.result());
        // The length counts records including the header, so a file without data has length 1.
        EXPECT_EQ(file.fileLength(), 1);
        EXPECT_EQ(file.usedRecords(), 0);
        // Compared once before and once after the close: making the file already writes the whole
        // header, and a close without freed records leaves it the same. The -1 stands for an empty
        // chain.
        EXPECT_EQ(bytes("F.DAT"), expectedHeader(c.size, -1, 0));
        file.closeFile();
        expectOk();
        EXPECT_EQ(bytes("F.DAT"), expectedHeader(c.size, -1, 0));
    }
}

TEST_F(DataFileTest, HeaderOfFortyBytesEndsInsideTheSignature) {
    DataFile file(store);
    file.makeFile(path("F.DAT"), 40);
    file.closeFile();
    const auto b = bytes("F.DAT");
    ASSERT_EQ(b.size(), 40u);
    // 40 bytes less the 20 before the signature leave room for 20 characters.
    EXPECT_EQ(std::string(b.begin() + 20, b.end()), "K2 Termindatei Forma");
}

TEST_F(DataFileTest, FreedRecordsAreReusedLastFreedFirst) {
    DataFile file(store);
    file.makeFile(path("PLAN.TER"), 136);
    std::int32_t n = 0;
    for (int i = 1; i <= 3; ++i) {
        file.addRecord(n, record(136, static_cast<std::uint8_t>(i)));
        expectOk();
        EXPECT_EQ(n, i);
    }
    EXPECT_EQ(file.usedRecords(), 3);
    // Record 2 becomes the head with link -1, then record 3 becomes the head with link 2. The file
    // does not shrink: its length stays 4, and the records in use are 4 - 1 - 2 = 1.
    file.deleteRecord(2);
    file.deleteRecord(3);
    expectOk();
    EXPECT_EQ(file.usedRecords(), 1);
    EXPECT_EQ(file.fileLength(), 4);

    // A freed record carries the chain link in its first four bytes.
    std::vector<std::uint8_t> buffer(136);
    file.getRecord(3, buffer);
    EXPECT_EQ(store::getInt32(buffer, 0), 2);
    file.getRecord(2, buffer);
    EXPECT_EQ(store::getInt32(buffer, 0), -1);

    // The chain 3 -> 2 is used up from its head. Only when it is empty does the third call append,
    // at the old length 4.
    file.addRecord(n, record(136, 7));
    EXPECT_EQ(n, 3);
    file.addRecord(n, record(136, 8));
    EXPECT_EQ(n, 2);
    file.addRecord(n, record(136, 9));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(file.usedRecords(), 4);
    file.getRecord(2, buffer);
    // The new content replaces the whole record, including the four bytes that held the link.
    EXPECT_EQ(buffer, record(136, 8));
}

TEST_F(DataFileTest, CloseAndOpenKeepTheChainAndTheCounts) {
    {
        DataFile file(store);
        makeFiveRecords(file);
        // Freeing 4 and then 1 gives the chain 1 -> 4 -> end, which is why the closed header below
        // has head 1 and count 2.
        file.deleteRecord(4);
        file.deleteRecord(1);
        // Before the close the header on disk is still the fresh one.
        const auto open = bytes("PLAN.TER");
        EXPECT_EQ(std::vector<std::uint8_t>(open.begin(), open.begin() + 136),
                  expectedHeader(136, -1, 0));
        file.closeFile();
        expectOk();
    }
    const auto closed = bytes("PLAN.TER");
    EXPECT_EQ(std::vector<std::uint8_t>(closed.begin(), closed.begin() + 136),
              expectedHeader(136, 1, 2));
    DataFile file(store);
    file.openFile(path("PLAN.TER"), 136);
    expectOk();
    EXPECT_TRUE(store.result());
    EXPECT_EQ(file.fileLength(), 6);
    // Worked out from the header that was read: length 6, less the header record and two freed
    // ones, leaves 3.
    EXPECT_EQ(file.usedRecords(), 3);
    std::int32_t n = 0;
    // The reopened file hands out 1 and 4 from the stored chain and then appends at 6.
    file.addRecord(n, record(136, 2));
    EXPECT_EQ(n, 1);
    file.addRecord(n, record(136, 2));
    EXPECT_EQ(n, 4);
    file.addRecord(n, record(136, 2));
    EXPECT_EQ(n, 6);
}

// The header's counts come from disk. Counts that no file of this length can
// have would overflow later (++freeCount at a delete, the records in use of a
// scan), so the open already calls them damage and writes nothing back.
TEST_F(DataFileTest, HeaderCountsThatCannotBeTrueAreDamage) {
    // With five records a count from 1 to 5 needs a head from 1 to 5, and a count of 0 needs the
    // head -1. Each row breaks this rule.
    struct Case {
        const char* name;
        std::int32_t firstFree;
        std::int32_t freeCount;
    };
    // The file has the header and records 1 to 5, so fileLength() is 6.
    const Case cases[] = {
        {"freeCount at the largest value", 2, 0x7FFFFFFF},
        {"freeCount at the smallest value", 2, static_cast<std::int32_t>(0x80000000u)},
        {"freeCount below zero", 2, -1},
        {"more freed records than the file has", 2, 6},
        {"a chain head past the end of the file", 6, 1},
        {"a chain head on the header record", 0, 1},
        {"an empty chain with a count", -1, 2},
        {"a chain head without a count", 3, 0},
    };
    {
        DataFile file(store);
        makeFiveRecords(file);
        file.closeFile();
        expectOk();
    }
    const auto sound = bytes("PLAN.TER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a copy of the intact bytes, so damage from one row never reaches
        // the next.
        auto damaged = sound;
        store::putInt32(damaged, 0, c.firstFree);
        store::putInt32(damaged, 4, c.freeCount);
        dir.write("PLAN.TER", std::string(damaged.begin(), damaged.end()));
        DataFile file(store);
        file.openFile(path("PLAN.TER"), 136);
        EXPECT_EQ(store.status(), store::kStatusFileDamaged);
        // A delete after the refused open must also report an error; which one is left open. If it
        // went through, it would write a link into record 3 and raise a count that may already be
        // at its maximum.
        file.deleteRecord(3);
        EXPECT_NE(store.status(), 0);
        file.closeFile();
        // The comparison comes after the close, because that is where a changed header would be
        // written.
        EXPECT_EQ(bytes("PLAN.TER"), damaged);
    }
}

TEST_F(DataFileTest, RecordSizesAreChecked) {
    struct Case {
        const char* name;
        bool make;
        std::uint16_t size;
        store::StoreStatus status;
    };
    // 13 and 137 lie just outside the sizes 14 and 136 that FreshFileIsOneHeaderRecord accepts.
    // 100 lies within that range and is refused only because the header of GOOD.DAT says 136.
    const Case cases[] = {
        {"make with 137", true, 137, store::kStatusRecordTooLarge},
        {"make with 13", true, 13, store::kStatusRecordTooSmall},
        {"open with 137", false, 137, store::kStatusRecordTooLarge},
        {"open with 13", false, 13, store::kStatusRecordTooSmall},
        {"open with a size other than the header's", false, 100, store::kStatusRecordSizeMismatch},
    };
    {
        DataFile file(store);
        file.makeFile(path("GOOD.DAT"), 136);
        file.closeFile();
    }
    const auto good = bytes("GOOD.DAT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFile file(store);
        if (c.make) {
            file.makeFile(path("BAD.DAT"), c.size);
        } else {
            file.openFile(path("GOOD.DAT"), c.size);
        }
        EXPECT_EQ(store.status(), c.status);
        EXPECT_FALSE(store.errorFree());
        EXPECT_TRUE(store.result());  // the file itself could be made or opened
        EXPECT_TRUE(file.isOpen());
        file.closeFile();
        expectOk();
        EXPECT_FALSE(file.isOpen());
        // A refused file is closed without a header written into it.
        if (c.make) {
            // Making the file has created it on disk, but the size was refused before a header was
            // written, so it is empty.
            EXPECT_TRUE(bytes("BAD.DAT").empty());
        } else {
            EXPECT_EQ(bytes("GOOD.DAT"), good);
        }
    }
}

TEST_F(DataFileTest, LongPathsAreUsedWhole) {
    // The directory name alone has 80 characters, so the path is longer than 66 wherever the
    // temporary directory lies. The ASSERT makes sure of this condition.
    const std::string sub = dir.makeDirectory(std::string(80, 'v'));
    const std::string name = sub + "/PLAN.TER";
    ASSERT_GT(name.size(), 66u);
    {
        DataFile file(store);
        file.makeFile(name, 136);
        expectOk();
        std::int32_t n = 0;
        file.addRecord(n, record(136, 3));
        file.closeFile();
    }
    DataFile file(store);
    file.openFile(name, 136);
    expectOk();
    EXPECT_EQ(file.usedRecords(), 1);
    EXPECT_EQ(file.name(), name);
}

TEST_F(DataFileTest, OpeningWhatIsNotThereReportsTheSystemsCode) {
    DataFile file(store);
    file.openFile(path("NICHTDA.TER"), 136);
    // Here the platform's own code comes through and the file stays closed. The empty file further
    // down gives the store's read error instead, because its header cannot be read.
    EXPECT_EQ(store.status(), platform::kErrFileNotFound);
    EXPECT_FALSE(store.errorFree());
    EXPECT_FALSE(store.result());
    EXPECT_FALSE(file.isOpen());

    dir.write("LEER.TER", "");
    file.openFile(path("LEER.TER"), 136);
    EXPECT_EQ(store.status(), store::kStatusReadError);  // no record 0
}

TEST_F(DataFileTest, RecordNumbersOutsideTheFileAreRefused) {
    DataFile file(store);
    file.makeFile(path("PLAN.TER"), 136);
    std::int32_t n = 0;
    file.addRecord(n, record(136, 5));
    // A filler that differs from the stored record, so that a refused read which still touched the
    // buffer would show.
    std::vector<std::uint8_t> buffer(136, 0xEE);
    const auto before = buffer;
    // With one record the length is 2, so 2 is the first number past the end. -1 is also the value
    // that ends the chain and must not pass as a record number.
    for (std::int32_t bad : {2, 3, -1}) {
        SCOPED_TRACE(bad);
        file.getRecord(bad, buffer);
        EXPECT_EQ(store.status(), store::kStatusReadError);
        EXPECT_FALSE(store.errorFree());
        EXPECT_EQ(buffer, before);
        file.putRecord(bad, buffer);
        EXPECT_EQ(store.status(), store::kStatusReadError);
        file.deleteRecord(bad);
        EXPECT_EQ(store.status(), store::kStatusReadError);
    }
    file.putRecord(0, buffer);  // the header is no caller's record
    EXPECT_EQ(store.status(), store::kStatusReadError);
    // The refused writes and deletes have neither lengthened the file nor put anything into the
    // chain.
    EXPECT_EQ(file.fileLength(), 2);
    EXPECT_EQ(file.usedRecords(), 1);
}

TEST_F(DataFileTest, BlockReadsDeliverConsecutiveRecords) {
    DataFile file(store);
    file.makeFile(path("PLAN.TER"), 20);
    std::int32_t n = 0;
    for (int i = 1; i <= 5; ++i) {
        file.addRecord(n, record(20, static_cast<std::uint8_t>(i)));
    }
    std::vector<std::uint8_t> block(3 * 20);
    file.getRecords(2, 3, block);
    expectOk();
    for (int i = 0; i < 3; ++i) {
        // The record read first lies at offset 0, so the block's part i holds record i + 2, whose
        // fill value is the same number.
        EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + i * 20, block.begin() + i * 20 + 20),
                  record(20, static_cast<std::uint8_t>(i + 2)));
    }
    // Records 4 to 6 are asked for, but 5 is the last, so the call as a whole reports an error.
    file.getRecords(4, 3, block);
    EXPECT_EQ(store.status(), store::kStatusReadError);
}

TEST_F(DataFileTest, FailedWriteOfANewRecordGivesItsNumberBack) {
    struct Case {
        const char* name;
        int freeBefore;  // records freed before the failing add
    };
    const Case cases[] = {{"appended record", 0}, {"record from the chain", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFile file(store);
        file.makeFile(path("PLAN.TER"), 136);
        std::int32_t n = 0;
        file.addRecord(n, record(136, 1));
        file.addRecord(n, record(136, 1));
        if (c.freeBefore) {
            file.deleteRecord(1);
        }
        const auto length = file.fileLength();
        const auto used = file.usedRecords();
        // Set only now, after the writes of the preparation, so that the fault hits the write of
        // the add that follows.
        files.failCall(platform::FileCall::Write, 1, platform::kErrWrite);
        std::int32_t failed = 0;
        file.addRecord(failed, record(136, 2));
        EXPECT_EQ(store.status(), store::kStatusWriteError);
        // Length and use must be as before the call; otherwise the failed add would leave a gap at
        // the end or lose a record from the chain.
        EXPECT_EQ(file.fileLength(), length);
        EXPECT_EQ(file.usedRecords(), used);
        files.clearFaults();
        file.addRecord(n, record(136, 3));
        expectOk();
        // The failed call still reports the number it tried. In the first case both calls give 3,
        // the old length; in the second both give 1, the freed record.
        EXPECT_EQ(n, failed);  // the repeated call takes the same place
        file.closeFile();
    }
}

// Writes the header fields of a closed data file directly.
void patchHeader(const support::TempDir& dir, const std::string& name, std::int32_t firstFree,
                 std::int32_t freeCount) {
    // The file must exist, since the result of read() is dereferenced unchecked. It must also be
    // closed, or a later close could overwrite the patched fields.
    auto text = *dir.read(name);
    std::vector<std::uint8_t> b(text.begin(), text.end());
    store::putInt32(b, 0, firstFree);
    store::putInt32(b, 4, freeCount);
    dir.write(name, std::string(b.begin(), b.end()));
}

void patchLink(const support::TempDir& dir, const std::string& name, std::int32_t recordNumber,
               std::int32_t link) {
    auto text = *dir.read(name);
    std::vector<std::uint8_t> b(text.begin(), text.end());
    // Holds only for records of 136 bytes. The header counts as record 0, so the link of record 3
    // starts at byte 408.
    store::putInt32(b, static_cast<std::size_t>(recordNumber) * 136, link);
    dir.write(name, std::string(b.begin(), b.end()));
}

// The first addRecord must already notice the damage. For the chain shorter than its count, the
// head's link is not enough: 3 -> 4 looks right for a count of 3, and only the end after 4 shows
// that a record is lacking.
TEST_F(DataFileTest, DamagedChainStopsAddRecordBeforeARecordIsHandedOutTwice) {
    struct Case {
        const char* name;
        std::int32_t firstFree, freeCount;
        std::int32_t linkOf3;  // chain link written into record 3
        bool atOpen;           // the header alone shows the damage
    };
    // A file of five records; 3 and 4 freed (3 -> 4 -> end) unless patched.
    const Case cases[] = {
        {"head beyond the end of the file", 9, 2, 4, true},
        {"head on the header record", 0, 2, 4, true},
        {"link beyond the end of the file", 3, 2, 77, false},
        {"a record linked to itself", 3, 2, 3, false},
        {"a chain longer than its count", 3, 1, 4, false},
        {"a chain shorter than its count", 3, 3, 4, false},
        {"a negative count", 3, -2, 4, true},
        {"a record in use as head (its status 0 reads as link 0)", 5, 1, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            DataFile file(store);
            makeFiveRecords(file);
            // Freeing 4 before 3 gives the chain 3 -> 4 -> end with count 2, the intact state that
            // the rows change.
            file.deleteRecord(4);
            file.deleteRecord(3);
            file.closeFile();
        }
        patchHeader(dir, "PLAN.TER", c.firstFree, c.freeCount);
        patchLink(dir, "PLAN.TER", 3, c.linkOf3);
        const auto before = bytes("PLAN.TER");
        DataFile file(store);
        file.openFile(path("PLAN.TER"), 136);
        std::int32_t n = 0;
        if (c.atOpen) {
            EXPECT_EQ(store.status(), store::kStatusFileDamaged);
            file.addRecord(n, record(136, 9));
            EXPECT_NE(store.status(), 0);
        } else {
            expectOk();
            file.addRecord(n, record(136, 9));
            EXPECT_EQ(store.status(), store::kStatusFileDamaged);
            // The refusal must last: a second try may not get past the damaged place and hand out
            // a record after all.
            file.addRecord(n, record(136, 9));
            EXPECT_EQ(store.status(), store::kStatusFileDamaged);
        }
        // Nothing but the header (at close) may have been written.
        const auto after = bytes("PLAN.TER");
        // Everything from record 1 on is compared. As the vectors' sizes count too, a record
        // appended in spite of the damage would also be found.
        EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 136, after.end()),
                  std::vector<std::uint8_t>(before.begin() + 136, before.end()));
    }
}

}  // namespace
