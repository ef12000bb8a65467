/*
 * Runs the copy, rename, backup and path helpers on real files in a temporary directory. Calls go
 * through a file system that can be told to fail one chosen call or to report little free space,
 * and dialogs go to a fake that holds the expected message and its answer. The usual order in a
 * test is to write the files, set the fault and the expected message, call the helper, then
 * compare the result, the files left in the directory and the cursor. Table tests share one
 * directory and one fake across their rows, so a row has to clear its fault and put the files back
 * before the next one starts.
 */
#include "util/file_utils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::FileCall;
using platform::Icon;
using support::FakeServices;
using support::MessageMatch;

// Bytes that differ from piece to piece, so a piece in the wrong place shows.
std::string pattern(std::size_t n) {
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        // The factor 7 alone would repeat after 256 bytes; the slower term i / 251 breaks that.
        // Byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1, so two pieces whose starts lie a
        // multiple of 256 apart do not look alike.
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    }
    return bytes;
}

// The error box of `file` whose caption is "<reason> - Wiederholen?".
MessageMatch ioError(const std::string& file, const std::string& caption) {
    // The reason is cut out of the caption so that a case states it once: "Datei nicht gefunden -
    // Wiederholen?" gives the body "Datei nicht gefunden:" with the file on the next line. A
    // caption without the question would be taken whole, because substr accepts npos as a length.
    const std::string reason = caption.substr(0, caption.find(" - Wiederholen?"));
    return {reason + ":\n" + file, caption, Icon::Error, Buttons::YesNoCancel};
}

// Members are built in the order they stand, and files is constructed from posix, so posix has to
// come first. GoogleTest makes a new fixture object for each test, so faults, free space and
// expected messages do not carry over from one test to another.
class FileUtils : public ::testing::Test {
protected:
    support::TempDir dir;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem files{posix};
    FakeServices ui;
};

// More than one buffer, so that the copy loop takes two pieces.
constexpr std::size_t kTwoPieces = util::kCopyBufferSize + 4976;

TEST_F(FileUtils, CopyKeepsTheBytesAndTheModificationTime) {
    const std::string content = pattern(kTwoPieces);
    dir.write("PLAN.TER", content);
    // Both parts of the stamp are nonzero, so the comparison below also notices a copy that keeps
    // the first part and drops the second.
    const platform::FileTime stamp{824000000, 123456789};
    ASSERT_EQ(posix.setModificationTime(dir.file("PLAN.TER"), stamp), platform::kOk);

    ASSERT_TRUE(util::copyFile(files, ui, dir.file("PLAN.TER"), dir.file("PLAN.TE~")));
    EXPECT_EQ(dir.read("PLAN.TE~"), content);
    // The time is read through posix, past the fault layer, so the check sees what is really
    // stored with the file.
    platform::FileTime copied;
    ASSERT_EQ(posix.modificationTime(dir.file("PLAN.TE~"), copied), platform::kOk);
    EXPECT_EQ(copied, stamp);
    // The copy may change the cursor while it works, but the arrow has to be back when it returns.
    EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
}

TEST_F(FileUtils, CopyNeedsTheSizeRoundedDownTo512Plus1024BytesFree) {
    struct Case {
        const char* name;
        std::int64_t free;
        bool copies;
    };
    // The source has 1000 bytes: rounded down to a multiple of 512 that is 512, and 512 + 1024 =
    // 1536. So 1500 is refused although the bytes themselves would fit, 1535 is refused by one
    // byte, and 1536 passes. The copying case has to stay last, because the loop does not delete
    // PLAN.AB~ and a later refusing case would find it there.
    const Case cases[] = {
        {"1500 free for 1000 bytes", 1500, false},
        {"one byte short", 1535, false},
        {"just enough", 1536, true},
    };
    dir.write("PLAN.ABT", pattern(1000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.setFreeSpace(c.free);
        if (!c.copies) {
            // The expectation is set before the call, since the fake has to know the message when
            // the box comes up. This box has just an Ok button, so there is no answer to choose.
            ui.expectMessage({"Nicht genügend Platz zum Anlegen einer .BAK - Datei!", "",
                              Icon::None, Buttons::Ok});
        }
        EXPECT_EQ(util::copyFile(files, ui, dir.file("PLAN.ABT"), dir.file("PLAN.AB~")), c.copies);
        ui.verify();
        // A refusal must come before the target is created, so not even an empty file may remain.
        EXPECT_EQ(dir.exists("PLAN.AB~"), c.copies);
    }
}

TEST_F(FileUtils, CopyOfAnEmptyOrMissingSourceFails) {
    dir.write("EMPTY.TER", "");
    // An empty source gives false without a question; no message is expected for it, unlike the
    // missing source below.
    EXPECT_FALSE(util::copyFile(files, ui, dir.file("EMPTY.TER"), dir.file("EMPTY.TE~")));
    EXPECT_FALSE(dir.exists("EMPTY.TE~"));

    // The missing source is reported under its own name. No ends the attempt with false, and no
    // target may have been created by then.
    ui.expectMessage(ioError(dir.file("GONE.TER"), "Datei nicht gefunden - Wiederholen?"),
                     Answer::No);
    EXPECT_FALSE(util::copyFile(files, ui, dir.file("GONE.TER"), dir.file("GONE.TE~")));
    EXPECT_FALSE(dir.exists("GONE.TE~"));
}

TEST_F(FileUtils, CopyLoopRetriesPassesOverOrCancelsAFailedPiece) {
    const std::string content = pattern(kTwoPieces);
    // Stands for a first piece that was passed over. It has the full buffer length, so zeros +
    // secondPiece is as long as the source and the second piece keeps its offset.
    const std::string zeros(util::kCopyBufferSize, '\0');
    const std::string secondPiece = content.substr(util::kCopyBufferSize);
    struct Case {
        const char* name;
        FileCall call;
        // Which call of that kind fails, counted from failCall: Read 2 is the read of the second
        // piece, Write 1 the write of the first.
        int k;
        int code;
        // A failed read is reported with the source's name, a failed write with the target's.
        bool sourceNamed;
        const char* caption;
        Answer answer;
        bool result;
        std::optional<std::string> copy;  // nullopt: no target left
    };
    // Yes repeats the failed call and the copy comes out whole. No gives up that one piece, goes
    // on with the next and still returns true, so a true result does not promise identical bytes.
    // Cancel returns false and removes the target, even where the first piece was already written.
    const Case cases[] = {
        {"read fails, retried", FileCall::Read, 1, 100, true, "Fehler beim Lesen - Wiederholen?",
         Answer::Yes, true, content},
        {"write fails, retried", FileCall::Write, 2, 101, false,
         "Fehler beim Schreiben - Wiederholen?", Answer::Yes, true, content},
        {"first read passed over: zeros in its place", FileCall::Read, 1, 100, true,
         "Fehler beim Lesen - Wiederholen?", Answer::No, true, zeros + secondPiece},
        {"first write passed over: a hole, the next piece in its place", FileCall::Write, 1, 101,
         false, "Fehler beim Schreiben - Wiederholen?", Answer::No, true, zeros + secondPiece},
        {"read cancelled", FileCall::Read, 2, 100, true, "Fehler beim Lesen - Wiederholen?",
         Answer::Cancel, false, std::nullopt},
        {"write cancelled", FileCall::Write, 1, 101, false, "Fehler beim Schreiben - Wiederholen?",
         Answer::Cancel, false, std::nullopt},
    };
    dir.write("PLAN.TER", content);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.file("PLAN.TER");
        const std::string target = dir.file("PLAN.TE~");
        files.failCall(c.call, c.k, c.code);
        ui.expectMessage(ioError(c.sourceNamed ? source : target, c.caption), c.answer);
        EXPECT_EQ(util::copyFile(files, ui, source, target), c.result);
        // Without this check a case could pass although copyFile never made the call that was
        // meant to fail.
        EXPECT_TRUE(files.faultHit());
        ui.verify();
        // dir.read gives an optional, so a target that is gone (nullopt) differs from one that
        // exists but is empty.
        EXPECT_EQ(dir.read("PLAN.TE~"), c.copy);
        files.clearFaults();
        // The next row needs a start without a target. After a cancelled copy there is nothing to
        // delete; std::filesystem::remove then returns false and does not throw.
        std::filesystem::remove(target);
    }
}

TEST_F(FileUtils, CopyAsksWhenTheTargetCannotBeMadeOrClosed) {
    const std::string content = pattern(2000);
    struct Case {
        const char* name;
        FileCall call;
        int k;  // the source is opened and closed first
        int code;
        const char* caption;
        Answer answer;
        bool result;
    };
    const Case cases[] = {
        {"create fails, retried", FileCall::Open, 2, platform::kErrAccessDenied,
         "Dateizugriff verweigert - Wiederholen?", Answer::Yes, true},
        {"create fails, passed over", FileCall::Open, 2, platform::kErrAccessDenied,
         "Dateizugriff verweigert - Wiederholen?", Answer::No, false},
        {"create fails, cancelled", FileCall::Open, 2, platform::kErrPathNotFound,
         "Pfad nicht gefunden - Wiederholen?", Answer::Cancel, false},
        // The handle is gone after a failed close: nothing to retry, and a copy
        // whose last bytes may be lost must not stay behind as a good one.
        {"closing the copy fails", FileCall::Close, 2, platform::kErrWrite,
         "Fehler beim Schreiben - Wiederholen?", Answer::Yes, false},
    };
    dir.write("PLAN.BER", content);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = dir.file("PLAN.BE~");
        files.failCall(c.call, c.k, c.code);
        // Creating and closing both concern the copy, so the target is named in each of these
        // cases.
        ui.expectMessage(ioError(target, c.caption), c.answer);
        EXPECT_EQ(util::copyFile(files, ui, dir.file("PLAN.BER"), target), c.result);
        EXPECT_TRUE(files.faultHit());
        ui.verify();
        // One rule covers all rows: true goes with a complete target, false with no target at all.
        EXPECT_EQ(dir.read("PLAN.BE~"),
                  c.result ? std::optional<std::string>(content) : std::nullopt);
        // Whatever happens to the copy, the source must keep its bytes.
        EXPECT_EQ(dir.read("PLAN.BER"), content);
        EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
        files.clearFaults();
        std::filesystem::remove(target);
    }
}

// PLAN.TER renamed to PACK.TMP where the rename meets another file system, so
// renameFile has to copy and delete.
class RenameAcrossFileSystems : public FileUtils {
protected:
    void SetUp() override {
        dir.write("PLAN.TER", "records");
        // The first Rename call reports another device. renameFile has to take this code as the
        // sign to copy and delete; unlike an access error it leads to no question, so
        // CopiesThenDeletes expects no message.
        files.failCall(FileCall::Rename, 1, platform::kErrNotSameDevice);
    }
    bool rename() {
        return util::renameFile(files, ui, dir.file("PLAN.TER"), dir.file("PACK.TMP"));
    }
};

TEST_F(RenameAcrossFileSystems, CopiesThenDeletes) {
    EXPECT_TRUE(rename());
    EXPECT_EQ(dir.read("PACK.TMP"), "records");
    // The old name must be gone, or the fallback would have been a copy and not a rename.
    EXPECT_FALSE(dir.exists("PLAN.TER"));
}

TEST_F(RenameAcrossFileSystems, KeepsTheOldFileWhenTheCopyFails) {
    // "records" has 7 bytes, which round down to 0, so the copy asks for 0 + 1024 bytes. With 100
    // free it is refused even though the file would fit.
    files.setFreeSpace(100);
    ui.expectMessage(MessageMatch::containing("Nicht genügend Platz"));
    EXPECT_FALSE(rename());
    // The old file may be deleted only once the copy has succeeded; deleting it earlier would lose
    // the data here.
    EXPECT_EQ(dir.read("PLAN.TER"), "records");
    EXPECT_FALSE(dir.exists("PACK.TMP"));
}

TEST_F(FileUtils, RenameErrorAsksAndRepeatsOnRetry) {
    dir.write("PLAN.ABT", "list");
    // The fault hits the first Rename call alone. After Yes the second call goes through, which is
    // why the result is true.
    files.failCall(FileCall::Rename, 1, platform::kErrAccessDenied);
    ui.expectMessage(ioError(dir.file("PLAN.ABT"), "Dateizugriff verweigert - Wiederholen?"),
                     Answer::Yes);
    EXPECT_TRUE(util::renameFile(files, ui, dir.file("PLAN.ABT"), dir.file("PLAN.AB~")));
    EXPECT_EQ(dir.read("PLAN.AB~"), "list");

    // Counting starts again with this failCall, so 1 means the next rename, not the first of the
    // test. The message names the file by its present name, and after No it stays under that name.
    files.failCall(FileCall::Rename, 1, platform::kErrAccessDenied);
    ui.expectMessage(ioError(dir.file("PLAN.AB~"), "Dateizugriff verweigert - Wiederholen?"),
                     Answer::No);
    EXPECT_FALSE(util::renameFile(files, ui, dir.file("PLAN.AB~"), dir.file("PLAN.ABT")));
    EXPECT_TRUE(dir.exists("PLAN.AB~"));
}

TEST_F(FileUtils, BackupReplacesAnOldBackupOfAnyCase) {
    dir.write("PLAN.ABT", "new list");
    // The old backup differs from the new name in case. On a case-sensitive file system a rename
    // to PLAN.AB~ would not replace it, so backupFile has to look it up in any case and delete it.
    dir.write("plan.ab~", "old backup");
    EXPECT_TRUE(util::backupFile(files, ui, dir.file("PLAN.ABT"), ".AB~"));
    // One name is left: the old backup was deleted and PLAN.ABT was moved, not copied.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"PLAN.AB~"}));
    EXPECT_EQ(dir.read("PLAN.AB~"), "new list");
}

TEST_F(FileUtils, BackupOfAMissingFileIsNothingToDo) {
    // True although nothing was done, so a caller can back up before a first save without testing
    // for the file. No message is expected and no file may appear.
    EXPECT_TRUE(util::backupFile(files, ui, dir.file("PLAN.BER"), ".BE~"));
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(FileUtils, BackupWhoseOldBackupCannotBeDeleted) {
    struct Case {
        const char* name;
        Answer answer;
        bool result;
        const char* backup;
    };
    const Case cases[] = {
        {"No goes on with the rename", Answer::No, true, "new"},
        {"Cancel gives up", Answer::Cancel, false, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are written afresh for each row, since the No row renames D_KAL.DK3 away and
        // replaces the backup's contents.
        dir.write("D_KAL.DK3", "new");
        dir.write("D_KAL.DK~", "old");
        // Remove 1 is the deletion of the old backup. After No the rename still runs and puts
        // "new" over the file that could not be deleted; after Cancel it does not run and "old"
        // stays.
        files.failCall(FileCall::Remove, 1, platform::kErrAccessDenied);
        ui.expectMessage(ioError(dir.file("D_KAL.DK~"), "Dateizugriff verweigert - Wiederholen?"),
                         c.answer);
        EXPECT_EQ(util::backupFile(files, ui, dir.file("D_KAL.DK3"), ".DK~"), c.result);
        ui.verify();
        EXPECT_EQ(dir.read("D_KAL.DK~"), c.backup);
        files.clearFaults();
    }
}

// A copy onto the file itself would truncate it before reading, and the backup
// of a name that has the backup extension already would delete the file as its
// own "old backup": both are refused and the file stays.
TEST_F(FileUtils, CopyOntoItselfAndBackupOfABackupAreRefused) {
    dir.write("PLAN.TER", "records");
    dir.write("PLAN.AB~", "backup");
    dir.write("plan.be~", "area backup");
    EXPECT_FALSE(util::copyFile(files, ui, dir.file("PLAN.TER"), dir.file("PLAN.TER")));
    // The same file spelled differently. Comparing the two strings would let this copy through, so
    // the check has to recognise the file itself.
    EXPECT_FALSE(util::copyFile(files, ui, dir.file("PLAN.TER"), dir.path() + "/./PLAN.TER"));
    EXPECT_FALSE(util::copyWithExtension(files, ui, dir.file("PLAN.AB~"), ".AB~"));
    EXPECT_FALSE(util::backupFile(files, ui, dir.file("PLAN.AB~"), ".AB~"));
    // The file's extension is lower case and the wanted one upper case. They count as equal,
    // because the search for the old backup ignores case and would find this very file.
    EXPECT_FALSE(util::backupFile(files, ui, dir.file("plan.be~"), ".BE~"));
    EXPECT_EQ(dir.read("PLAN.TER"), "records");
    EXPECT_EQ(dir.read("PLAN.AB~"), "backup");
    EXPECT_EQ(dir.read("plan.be~"), "area backup");
    // The list also shows that no extra file was made along the way. It is in byte order, with
    // capitals before small letters.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"PLAN.AB~", "PLAN.TER", "plan.be~"}));
}

TEST_F(FileUtils, CopyWithExtensionLeavesTheOriginal) {
    dir.write("PLAN.TER", "records");
    EXPECT_TRUE(util::copyWithExtension(files, ui, dir.file("PLAN.TER"), ".TE~"));
    EXPECT_EQ(dir.read("PLAN.TE~"), "records");
    EXPECT_EQ(dir.read("PLAN.TER"), "records");
}

TEST(WithExtension, ReplacesTheExtensionOfTheLastComponent) {
    struct Case {
        const char* name;
        const char* path;
        const char* extension;
        const char* result;
    };
    // The dot is looked for after the last slash: in "/p.d/PLAN" the only dot belongs to the
    // directory, so ".BE~" is appended rather than cutting the path to "/p". A missing dot is
    // supplied, so "DK~" and ".DK~" give the same name.
    const Case cases[] = {
        {"an extension", "/p/PLAN.TER", ".TE~", "/p/PLAN.TE~"},
        {"no extension", "/p/PLAN", ".AB~", "/p/PLAN.AB~"},
        {"a dot in a directory only", "/p.d/PLAN", ".BE~", "/p.d/PLAN.BE~"},
        {"extension given without its dot", "D_KAL.DK3", "DK~", "D_KAL.DK~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::withExtension(c.path, c.extension), c.result);
    }
}

TEST(TemporaryFileName, MakesANewFileWithThePrefixWD) {
    support::TempDir dir;
    const std::string first = util::temporaryFileName(dir.path());
    // The first call has already created its file, and that is what keeps the second from getting
    // the same name. The caller therefore owns an existing file and has to delete it.
    const std::string second = util::temporaryFileName(dir.path());
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // rfind with position 0 can match at the start only, so this tests the prefix.
    EXPECT_EQ(first.rfind(dir.path() + "/WD", 0), 0u) << first;
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    EXPECT_TRUE(std::filesystem::is_regular_file(second));
    // A directory that does not exist gives an empty name, so callers have to test for it before
    // opening.
    EXPECT_EQ(util::temporaryFileName(dir.file("no such directory")), "");
}

TEST(ProgramDirectory, IsTheDirectoryOfTheRunningProgram) {
    const std::string directory = util::programDirectory();
    ASSERT_FALSE(directory.empty());
    // The closing slash belongs to the result, so file names are appended directly, as with
    // "test_util" below. That name is the test program's own file and has to follow if the program
    // is renamed.
    EXPECT_EQ(directory.back(), '/');
    EXPECT_EQ(directory.front(), '/');
    EXPECT_TRUE(std::filesystem::exists(directory + "test_util"));
}

TEST(FullPath, AbsoluteAndNeverUpperCased) {
    struct Case {
        const char* name;
        const char* path;
        const char* result;
    };
    // Relative names are joined to the given base and the dots are resolved: "./a/../Plan.Ter"
    // loses "a" again, and "../D_KAL.DK3" climbs from /home/kdw to /home. The test creates none of
    // these directories. An empty path stays empty and does not turn into the base.
    const Case cases[] = {
        {"empty", "", ""},
        {"relative", "plan.ter", "/home/kdw/plan.ter"},
        {"relative with dots", "./a/../Plan.Ter", "/home/kdw/Plan.Ter"},
        {"parent directory", "../D_KAL.DK3", "/home/D_KAL.DK3"},
        {"absolute", "/opt/kdw/plan.ter", "/opt/kdw/plan.ter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::fullPath(c.path, "/home/kdw"), c.result);
    }
}

TEST_F(FileUtils, FindsNamesInAnyCaseAndPrefersTheExactOne) {
    // The two names differ in case alone, so the test needs a case-sensitive file system to hold
    // both.
    dir.write("PLAN.TER", "upper");
    dir.write("plan.ter", "lower");
    dir.write("Plan.Abt", "mixed");
    dir.makeDirectory("PLAN.BER");
    EXPECT_EQ(util::findFileInDirectory(files, dir.path(), "plan.ter"), dir.file("plan.ter"));
    EXPECT_EQ(util::findFileInDirectory(files, dir.path(), "PLAN.TER"), dir.file("PLAN.TER"));
    // No name matches exactly here, so the one that differs in case is returned, spelled as it is
    // on disk.
    EXPECT_EQ(util::findFileInDirectory(files, dir.path(), "PLAN.ABT"), dir.file("Plan.Abt"));
    EXPECT_EQ(util::findFileInDirectory(files, dir.directory(), "plan.abt"), dir.file("Plan.Abt"));
    // PLAN.BER exists as a directory; a match on the name is not enough, it has to be a file.
    EXPECT_EQ(util::findFileInDirectory(files, dir.path(), "plan.ber"), "") << "a directory";
    EXPECT_EQ(util::findFileInDirectory(files, dir.path(), "PLANDAT.IDX"), "");
    // A directory that cannot be listed counts as one without the file: empty result, no dialog.
    EXPECT_EQ(util::findFileInDirectory(files, dir.file("nowhere"), "PLAN.TER"), "");
}

// The search starts in the current directory; the test runs in an empty one.
class FindCalendarFile : public FileUtils {
protected:
    // The current directory belongs to the whole process, so it is remembered here and set back in
    // TearDown; otherwise later tests would run in a directory that is about to be deleted.
    // TearDown runs before the fixture's members, dir among them, are destroyed.
    void SetUp() override {
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.makeDirectory("work"));
    }
    void TearDown() override { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

TEST_F(FindCalendarFile, LooksInTheCurrentThenTheProgramDirectoryThenPath) {
    // The program directory is passed with its closing slash, the form programDirectory returns.
    const std::string program = dir.makeDirectory("program") + "/";
    const std::string bin1 = dir.makeDirectory("bin1");
    const std::string bin2 = dir.makeDirectory("bin2");
    // The doubled colon makes an empty entry between the two directories; the search has to get
    // past it to reach bin2.
    const std::string path = bin1 + "::" + bin2;
    dir.write("program/D_KAL.DK3", "calendar");
    dir.write("bin2/D_BRDKAL.DK3", "country");

    struct Case {
        const char* name;
        std::string wanted;
        std::string found;
    };
    // "d_kal" has no extension, so .DK3 is added before the search. "d_kal.dk~" keeps its own and
    // finds nothing, although D_KAL.DK3 is in the program directory. An absolute name is tried in
    // its own directory alone: bin1/D_KAL fails despite the file in program, while bin2/d_brdkal
    // still gets the extension and matches in any case.
    const Case cases[] = {
        {"program directory, extension added, any case", "d_kal", dir.file("program/D_KAL.DK3")},
        {"second directory of the path", "D_BRDKAL.DK3", dir.file("bin2/D_BRDKAL.DK3")},
        {"an extension of its own is kept", "d_kal.dk~", ""},
        {"absolute name as given only", dir.file("bin1/D_KAL"), ""},
        {"absolute name found", dir.file("bin2/d_brdkal"), dir.file("bin2/D_BRDKAL.DK3")},
        {"nowhere", "D_CHKAL", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(util::findCalendarFile(files, c.wanted, program, path), c.found);
    }

    // A file in the current directory comes first, as a full path.
    dir.write("work/d_kal.dk3", "local");
    // The local file is written after the loop on purpose: had it existed earlier, the "d_kal" row
    // would have found it before the one in the program directory.
    EXPECT_EQ(util::findCalendarFile(files, "D_KAL", program, path), dir.file("work/d_kal.dk3"));
}

}  // namespace
