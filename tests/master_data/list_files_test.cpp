/*
 * Checks the byte format of the list files and then loading and saving in a temporary directory.
 * The encoding tests compare exact bytes and feed damaged variants to the decoder. The fixture
 * tests go through loadList and saveList, with a fake user interface for messages and, for the
 * fault tests, a failing layer in front of the real files. Lists hold names in the ANSI set; the
 * ascii setting decides at the file boundary whether they are converted, so a file must be read
 * with the setting it was written with.
 */
#include "master_data/list_files.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

using master_data::Area;
using master_data::AreaList;
using master_data::DecodeError;
using master_data::Department;
using master_data::DepartmentList;
using Bytes = std::vector<std::uint8_t>;

Department department(std::int16_t number, const std::string& name) {
    Department d;
    d.number = number;
    d.name = name;
    return d;
}

Area area(std::int16_t number, const std::string& name, std::int16_t dept, std::int16_t minutes,
          std::uint8_t symbol) {
    Area a;
    a.number = number;
    a.name = name;
    a.department = dept;
    a.normalDuration = minutes;
    a.symbol = symbol;
    return a;
}

DepartmentList departmentsOf(std::initializer_list<Department> items) {
    DepartmentList list;
    for (const Department& d : items) {
        list.add(d);
    }
    return list;
}

std::string asText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// The list as a file in the DOS character set.
template <class List>
std::string fileOf(const List& list) {
    return asText(master_data::encodeList(list, true));
}

TEST(ListEncoding, OneDepartmentIsFourteenBytes) {
    DepartmentList list;
    list.add(department(0, "ABC"));
    // Numbers are stored low byte first: count 1, capacity 10 and step 10 make the header of six
    // bytes. The record follows with its type 0x271E, the name length 3, the letters and the
    // department number 0.
    const Bytes expected = {0x01, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x1E,
                            0x27, 0x03, 0x41, 0x42, 0x43, 0x00, 0x00};
    EXPECT_EQ(master_data::encodeList(list, true), expected);
    DepartmentList back;
    EXPECT_EQ(master_data::decodeList(expected, true, back), DecodeError::None);
    EXPECT_EQ(back.items(), list.items());
    EXPECT_EQ(back.capacity(), 10);
    // Filling the list while decoding must not count as a change by the user.
    EXPECT_FALSE(back.modified());
}

TEST(ListEncoding, AreaRecordsAndTheOemName) {
    AreaList list;
    // The values show the byte order and the sign: 0x0102 becomes 02 01, -2 becomes FE FF and 1440
    // becomes A0 05. The symbol FE is the same in both settings, so only the name is converted.
    list.add(area(0x0102, platform::ansi("Bär"), -2, 1440, 0xFE));
    const Bytes oem = {0x01, 0x00, 0x64, 0x00, 0x0A, 0x00,  // count 1, capacity 100, step 10
                       0x1F, 0x27, 0x03, 'B',  0x84, 'r',   // ä is 84h in the DOS set
                       0x02, 0x01, 0xFE, 0xFF, 0xA0, 0x05, 0xFE};
    EXPECT_EQ(master_data::encodeList(list, true), oem);
    Bytes ansi = oem;
    // Index 10 is the second letter of the name: six header bytes, two for the type, one for the
    // length, then B at index 9.
    ansi[10] = 0xE4;  // stored unchanged with the ANSI setting
    EXPECT_EQ(master_data::encodeList(list, false), ansi);
    for (const auto& [bytes, ascii] : {std::pair{oem, true}, std::pair{ansi, false}}) {
        AreaList back;
        EXPECT_EQ(master_data::decodeList(bytes, ascii, back), DecodeError::None);
        EXPECT_EQ(back.items(), list.items());
    }
}

TEST(ListEncoding, CapacityIsWrittenAsItGrew) {
    DepartmentList list;
    for (std::int16_t n = 0; n < 11; ++n) {
        list.add(department(n, ""));
    }
    const Bytes bytes = master_data::encodeList(list, true);
    EXPECT_EQ(bytes[2], 20);
    EXPECT_EQ(bytes[3], 0);
    // A record with an empty name takes five bytes: two for the type, one for the length and two
    // for the number. Eleven of them and the header make 61.
    EXPECT_EQ(bytes.size(), 6u + 11u * 5u);
}

struct DamageCase {
    const char* name;
    Bytes bytes;
    DecodeError error;
    std::size_t kept;  // items read completely before the damage
};

Bytes twoDepartments() {
    return master_data::encodeList(departmentsOf({department(1, "Eins"), department(2, "Zwei")}),
                                   false);
}

// Overwrites bytes in place and does not extend the file, so at plus the number of new bytes must
// stay within b.
Bytes withChange(Bytes b, std::size_t at, std::vector<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        b[at + i] = bytes[i];
    }
    return b;
}

Bytes cut(Bytes b, std::size_t size) {
    b.resize(size);
    return b;
}

// Each case damages one thing in a good file of 24 bytes. A record here has two type bytes, one
// length byte, four letters and two number bytes, so the second length byte is at 17 and the
// second name starts at 18.
std::vector<DamageCase> damageCases() {
    const Bytes good = twoDepartments();  // records at 6 (9 bytes) and 15 (9 bytes)
    Bytes longer = good;
    longer.push_back(0);
    // The kept count shows when an error is noticed. A bad count, such as FF FF for -1 or 3D 40
    // for 16445, stops before any record. A count of 5 is found out only after both records are
    // read. A wrong capacity also keeps both, as 1 is too small for two items but the records are
    // whole. A cut at 19 leaves one letter of "Zwei", so only the first record counts.
    return {
        {"an empty file", {}, DecodeError::TruncatedHeader, 0},
        {"half a header", cut(good, 4), DecodeError::TruncatedHeader, 0},
        {"an unknown type in the second record", withChange(good, 15, {0x1F, 0x27}),
         DecodeError::BadType, 1},
        {"an unknown type in the first record", withChange(good, 6, {0x10, 0x27}),
         DecodeError::BadType, 0},
        {"a count beyond the file", withChange(good, 0, {0x05, 0x00}), DecodeError::Truncated, 2},
        {"a file cut inside the second name", cut(good, 19), DecodeError::Truncated, 1},
        {"a name length beyond the file", withChange(good, 17, {0xFF}), DecodeError::Truncated, 1},
        {"a negative count", withChange(good, 0, {0xFF, 0xFF}), DecodeError::BadCount, 0},
        {"a count above the limit", withChange(good, 0, {0x3D, 0x40}), DecodeError::BadCount, 0},
        {"a capacity below the count", withChange(good, 2, {0x01, 0x00}), DecodeError::BadCapacity,
         2},
        {"a capacity above the limit", withChange(good, 2, {0xFF, 0x7F}), DecodeError::BadCapacity,
         2},
        {"bytes after the last record", longer, DecodeError::TrailingBytes, 2},
    };
}

TEST(ListEncoding, DamagedFilesKeepWhatWasReadCompletely) {
    for (const auto& c : damageCases()) {
        SCOPED_TRACE(c.name);
        DepartmentList list;
        EXPECT_EQ(master_data::decodeList(c.bytes, false, list), c.error);
        ASSERT_EQ(list.items().size(), c.kept);
        if (c.kept > 0) {
            EXPECT_EQ(list.items()[0], department(1, "Eins"));
        }
        // This holds for the bad capacity cases too: the value from the file is not taken over,
        // and the list stays usable.
        EXPECT_GE(list.capacity(), list.count());
        EXPECT_LE(list.capacity(), master_data::kMaxListItems);
    }
}

TEST(ListEncoding, AnAreaFileIsNoDepartmentFile) {
    AreaList areas;
    areas.add(area(1, "A", 0, 5, 1));
    DepartmentList list;
    // Area records carry the type 0x271F and department records 0x271E, so the first record
    // already ends the reading.
    EXPECT_EQ(master_data::decodeList(master_data::encodeList(areas, true), true, list),
              DecodeError::BadType);
    EXPECT_TRUE(list.empty());
}

class ListFilesTest : public ::testing::Test {
protected:
    // Builds the bundle anew on each call, so a change of ascii takes effect with the next load or
    // save. The file system is a parameter so that a failing one can be put in front of files.
    master_data::ListFiles where(platform::FileSystem& fs) { return {fs, ui, dir.path(), ascii}; }
    std::string abt() const { return dir.file("PLAN.ABT"); }
    // The department list as the program loads it from the directory.
    DepartmentList loadedDepartments() {
        DepartmentList list;
        master_data::loadList(where(files), list);
        return list;
    }

    support::TempDir dir;
    platform::PosixFileSystem files;
    support::FakeServices ui;
    bool ascii = true;
};

TEST_F(ListFilesTest, NoFilesGiveEmptyListsAndFirstSavesWithoutBackup) {
    master_data::Lists lists = master_data::loadLists(where(files));
    EXPECT_TRUE(lists.departments.empty());
    EXPECT_TRUE(lists.areas.empty());
    EXPECT_TRUE(ui.messages().empty());
    // An unchanged, empty list is written as well; its file is the bare header.
    ASSERT_TRUE(master_data::saveList(where(files), lists.departments));
    ASSERT_TRUE(master_data::saveList(where(files), lists.areas));
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. The capacities are 10 for departments and 100 for areas.
    EXPECT_EQ(dir.read("PLAN.ABT").value_or("?"), std::string("\0\0\x0A\0\x0A\0", 6));
    EXPECT_EQ(dir.read("PLAN.BER").value_or("?"), std::string("\0\0\x64\0\x0A\0", 6));
    // No backup appears, as there was no former file to keep.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"PLAN.ABT", "PLAN.BER"}));
}

TEST_F(ListFilesTest, TheBackupHoldsTheFileOfTheFirstChangeOfTheRun) {
    const DepartmentList first = departmentsOf({department(0, "Alt")});
    dir.write("PLAN.ABT", fileOf(first));
    DepartmentList list = loadedDepartments();
    ASSERT_EQ(list.items(), first.items());
    list.add(department(1, "Zweite"));
    ASSERT_TRUE(master_data::saveList(where(files), list));
    EXPECT_TRUE(list.backupMade());
    list.add(department(2, "Dritte"));
    // The list remembers that its backup is made, so this second save leaves the backup alone.
    // Otherwise it would hold the list with "Zweite" and the state before the run would be gone.
    ASSERT_TRUE(master_data::saveList(where(files), list));
    EXPECT_EQ(dir.read("PLAN.AB~").value_or("?"), fileOf(first));
    EXPECT_EQ(dir.read("PLAN.ABT").value_or("?"), fileOf(list));
}

TEST_F(ListFilesTest, NamesFollowTheCharacterSetAtTheMomentOfWriting) {
    DepartmentList list;
    list.add(department(0, platform::ansi("Gärtnerei")));
    ASSERT_TRUE(master_data::saveList(where(files), list));
    // The name starts at index 9, after the header, the type and the length, and has nine letters.
    EXPECT_EQ(dir.read("PLAN.ABT").value_or("").substr(9, 9), "G\x84rtnerei");
    ascii = false;  // the character-set dialog switched the setting off
    ASSERT_TRUE(master_data::saveList(where(files), list));
    EXPECT_EQ(dir.read("PLAN.ABT").value_or("").substr(9, 9), "G\xE4rtnerei");
    // The same items come back because loading uses the changed setting too.
    EXPECT_EQ(loadedDepartments().items(), list.items());
}

TEST_F(ListFilesTest, FileNamesAreFoundInAnyCase) {
    const DepartmentList one = departmentsOf({department(3, "Klein")});
    dir.write("plan.abt", fileOf(one));
    DepartmentList list = loadedDepartments();
    EXPECT_EQ(list.items(), one.items());
    ASSERT_TRUE(master_data::saveList(where(files), list));
    // Saving goes to the file that was found instead of creating PLAN.ABT beside it. The backup
    // takes its stem from that name, but its extension is in capitals.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"plan.AB~", "plan.abt"}));
}

TEST_F(ListFilesTest, ADamagedFileIsReportedWithItsName) {
    Bytes bytes = twoDepartments();
    bytes[15] = 0x99;  // the second record's type
    dir.write("PLAN.ABT", asText(bytes));
    // twoDepartments encodes with the ANSI setting, so the load has to use it too.
    ascii = false;
    ui.expectMessage({"Fehler beim Lesen:\n" + abt(), "Fehler beim Lesen - Wiederholen?"},
                     platform::Answer::Yes);
    const DepartmentList list = loadedDepartments();
    ui.verify();
    // The damage is in the second record, so the first one remains in the list after the error is
    // answered.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.items()[0].name, "Eins");
    EXPECT_FALSE(list.modified());
    EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
}

// Fail the k-th call of the file layer in turn (once, then for good) while a
// changed list is saved over an existing file with an older backup beside it.
TEST_F(ListFilesTest, SaveFaultsLeaveOldOrNewFileAndAWholeBackup) {
    // Older backup, former file and new list all differ in content, so the bytes on the disk tell
    // which one a file holds.
    const std::string old0 = fileOf(departmentsOf({department(0, "Urfassung")}));
    const std::string old1 = fileOf(departmentsOf({department(0, "Vorher")}));
    ui.answerUnexpectedMessages(platform::Answer::No);
    for (bool persistent : {false, true}) {
        // The loop has no fixed end: k rises until the save finishes without reaching the k-th
        // call, so the test adapts when the save makes more or fewer calls.
        for (int k = 1;; ++k) {
            SCOPED_TRACE((persistent ? "for good, call " : "once, call ") + std::to_string(k));
            // Both files are written again for each k, because the round before may have replaced
            // them.
            dir.write("PLAN.ABT", old1);
            dir.write("PLAN.AB~", old0);
            platform::FaultyFileSystem faulty(files);
            DepartmentList list;
            master_data::loadList(where(faulty), list);
            list.add(department(1, "Neu"));
            const std::string fresh = fileOf(list);
            // The fault is set after the load, so that it falls into the calls of the save.
            faulty.failCall(std::nullopt, k, platform::kErrWrite, persistent);
            const bool saved = master_data::saveList(where(faulty), list);
            const bool hit = faulty.faultHit();
            faulty.clearFaults();
            const std::string now = dir.read("PLAN.ABT").value_or("<missing>");
            const std::string backup = dir.read("PLAN.AB~").value_or("<missing>");
            // What counts is the reported result. Success means the new file is in place even if a
            // call failed on the way; failure means that both files are as before.
            if (saved) {
                EXPECT_EQ(now, fresh);
            } else {
                EXPECT_EQ(now, old1);
                EXPECT_EQ(backup, old0);
            }
            EXPECT_TRUE(backup == old0 || backup == old1);
            // The flag must match the disk. If it were set without a new backup, later saves would
            // skip making one; if it stayed unset after one was made, the next save would
            // overwrite it.
            EXPECT_EQ(list.backupMade(), backup == old1);
            if (!hit) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(backup, old1);
                EXPECT_GT(k, 1) << "no call of the save could be failed";
                break;
            }
            // Ends the test if a save keeps repeating calls and so reaches the fault for any k.
            ASSERT_LT(k, 200) << "the save keeps making calls";
        }
    }
}

TEST_F(ListFilesTest, LoadFaultsNeverCrashAndAreReported) {
    AreaList areas;
    areas.add(area(0, "Labor", 0, 30, 'L'));
    areas.add(area(1, "Kasse", 0, 15, 'K'));
    dir.write("PLAN.BER", fileOf(areas));
    ui.answerUnexpectedMessages(platform::Answer::No);
    for (int k = 1;; ++k) {
        SCOPED_TRACE("call " + std::to_string(k));
        platform::FaultyFileSystem faulty(files);
        // Here the fault is set before the load and stays for good, so repeating a call cannot get
        // past it.
        faulty.failCall(std::nullopt, k, platform::kErrRead, true);
        // The fake collects the messages of all rounds, so only an increase shows that this round
        // reported something.
        const std::size_t before = ui.messages().size();
        AreaList list;
        master_data::loadList(where(faulty), list);
        if (!faulty.faultHit()) {
            EXPECT_EQ(list.items(), areas.items());
            EXPECT_GT(k, 1) << "no call of the load could be failed";
            break;
        }
        // Either the whole list or, after the reported error, nothing half-read.
        if (list.items() != areas.items()) {
            EXPECT_TRUE(list.empty());
            EXPECT_GT(ui.messages().size(), before);
        }
        // The cursor must be back to the arrow on the failing paths as well.
        EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
        ASSERT_LT(k, 200) << "the load keeps making calls";
    }
}

}  // namespace
