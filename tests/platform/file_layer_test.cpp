/*
 * Runs the POSIX file layer, the fault-injecting wrapper, the settings reader and the directory
 * lock against real files in a temporary directory. The fixture makes a new directory for each
 * test and deletes it afterwards, so no test sees another's files. Tests that need a failing disk
 * lay a FaultyFileSystem over m_posix and hand that to the code under test. The helpers put and
 * content keep using m_posix directly, so preparing and checking files neither trips a fault nor
 * shifts the call count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/faulty_file_system.h"
#include "platform/ini_file.h"
#include "platform/posix_file_system.h"
#include "platform/single_instance_lock.h"

namespace {

using namespace platform;

class FileLayer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kdwpXXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so it needs the writable buffer,
        // and m_dir can be taken from pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    // A failed read is recorded but the test goes on, because ASSERT macros cannot be used in a
    // function that returns a value.
    std::string content(const std::string& name) {
        std::string bytes;
        EXPECT_EQ(readWholeFile(m_posix, path(name), bytes), kOk);
        return bytes;
    }
    // A failing ASSERT leaves only put itself; the calling test continues with its next statement.
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_EQ(writeFileAtomically(m_posix, path(name), bytes.data(), bytes.size()), kOk);
    }

    std::string m_dir;
    PosixFileSystem m_posix;
};

TEST_F(FileLayer, ErrorCodesOfTheOldRunTime) {
    FileHandle h = kNoFile;
    EXPECT_EQ(m_posix.open(path("missing"), OpenMode::Read, h), kErrFileNotFound);
    EXPECT_EQ(h, kNoFile);
    // A missing directory on the way gives the same code as a missing file. Only a path that runs
    // through an ordinary file, as plain/sub does below, gives kErrPathNotFound.
    EXPECT_EQ(m_posix.open(path("no/such/dir"), OpenMode::Create, h), kErrFileNotFound);
    put("plain", "x");
    EXPECT_EQ(m_posix.open(path("plain/sub"), OpenMode::Create, h), kErrPathNotFound);
    // POSIX lets a directory be opened read-only, so this refusal does not come for free from
    // open().
    EXPECT_EQ(m_posix.open(m_dir, OpenMode::Read, h), kErrAccessDenied);
}

TEST_F(FileLayer, ModificationTimeKeepsNanoseconds) {
    put("a", "abc");
    // The nanosecond part uses all nine digits, so a layer that rounds to microseconds would
    // return 123456000 and fail.
    const FileTime t{1700000000, 123456789};
    ASSERT_EQ(m_posix.setModificationTime(path("a"), t), kOk);
    FileTime back;
    ASSERT_EQ(m_posix.modificationTime(path("a"), back), kOk);
    EXPECT_EQ(back, t);
}

TEST_F(FileLayer, FaultFiresOnTheChosenCallOnceOrForGood) {
    put("a", "0123456789");
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "for good" : "once");
        FaultyFileSystem faulty(m_posix);
        // The 2 counts Read calls only; the open before them does not bring the fault nearer.
        faulty.failCall(FileCall::Read, 2, kErrRead, persistent);
        FileHandle h = kNoFile;
        ASSERT_EQ(faulty.open(path("a"), OpenMode::Read, h), kOk);
        char buf[4];
        std::size_t got = 0;
        EXPECT_EQ(faulty.read(h, buf, 2, got), kOk);
        EXPECT_FALSE(faulty.faultHit());
        EXPECT_EQ(faulty.read(h, buf, 2, got), kErrRead);
        EXPECT_EQ(got, 0u);
        EXPECT_TRUE(faulty.faultHit());
        EXPECT_EQ(faulty.read(h, buf, 2, got), persistent ? kErrRead : kOk);
        EXPECT_EQ(faulty.close(h), kOk);
        // The failed read is counted too: three reads here, and with the open and the close five
        // calls in all.
        EXPECT_EQ(faulty.callCount(FileCall::Read), 3);
        EXPECT_EQ(faulty.callCount(), 5);
    }
}

TEST_F(FileLayer, FaultCountedOverAllKinds) {
    FaultyFileSystem faulty(m_posix);
    // Without a kind, every call counts, and the third one fails with the given code even though
    // it is a seek and the code is a write error. The fault fires once, so the close succeeds.
    faulty.failCall(std::nullopt, 3, kErrWrite);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open(path("b"), OpenMode::Create, h), kOk);  // 1
    EXPECT_EQ(faulty.write(h, "ab", 2), kOk);                     // 2
    EXPECT_EQ(faulty.seek(h, 0), kErrWrite);                      // 3
    EXPECT_EQ(faulty.close(h), kOk);
}

TEST_F(FileLayer, AtomicWriteLeavesOldOrNewContentAtEveryFailure) {
    const std::string fresh = "the complete new content";
    for (const bool persistent : {false, true}) {
        // The loop has no upper bound because the number of file calls in an atomic write is not
        // fixed here. It fails call 1, then 2, and so on, until k is larger than the number of
        // calls made and the fault is not hit.
        for (int k = 1;; ++k) {
            SCOPED_TRACE(testing::Message()
                         << "call " << k << (persistent ? " for good" : " once"));
            put("f", "old content");
            FaultyFileSystem faulty(m_posix);
            faulty.failCall(std::nullopt, k, kErrWrite, persistent);
            const int code = writeFileAtomically(faulty, path("f"), fresh.data(), fresh.size());
            const std::string now = content("f");
            if (!faulty.faultHit()) {
                EXPECT_EQ(code, kOk);
                EXPECT_EQ(now, fresh);
                // A write that went around the fault layer would end the loop here.
                EXPECT_GT(k, 1) << "no call of the write could be failed";
                break;
            }
            EXPECT_NE(code, kOk);
            EXPECT_EQ(now, "old content");
            if (!persistent) {
                // With a working disk the clean-up succeeds; a dead one may leave the
                // temporary file, which the next write truncates.
                EXPECT_FALSE(m_posix.exists(path("f.new~"))) << "temporary file left behind";
            }
        }
    }
}

TEST_F(FileLayer, SettingsFileKeepsWhatItDoesNotKnow) {
    put("k.ini",
        "; comment\r\n[Kordavin]\r\nWerktagStart=480\r\nOther=1\r\n\r\n[Font]\r\nName=Arial\r\n");
    IniFile ini(m_posix, path("k.ini"));
    ASSERT_EQ(ini.load(), kOk);
    EXPECT_EQ(ini.readInt("KORDAVIN", "werktagstart", 0), 480);
    EXPECT_EQ(ini.readString("font", "NAME", "x"), "Arial");
    EXPECT_EQ(ini.readString("Font", "Size", "10"), "10");
    // Replacing a value keeps the line's place but takes over the spelling of the new key. A new
    // key goes behind the last entry of its section, before the blank line, and a new section goes
    // to the end of the file.
    ini.writeString("kordavin", "WERKTAGSTART", "495");
    ini.writeString("Kordavin", "WerktagEnde", "1020");
    ini.writeString("Zeichensatz", "Zeichensatz", "ANSI");
    ASSERT_EQ(ini.save(), kOk);
    EXPECT_EQ(content("k.ini"),
              "; comment\r\n[Kordavin]\r\nWERKTAGSTART=495\r\nOther=1\r\nWerktagEnde=1020\r\n\r\n"
              "[Font]\r\nName=Arial\r\n\r\n[Zeichensatz]\r\nZeichensatz=ANSI\r\n");
}

TEST_F(FileLayer, SettingsNumbersAsTheOldReaderReadThem) {
    put("n.ini", "[S]\nA=12abc\nB=-5\nC=abc\nD=\nE= 7 \n");
    IniFile ini(m_posix, path("n.ini"));
    ASSERT_EQ(ini.load(), kOk);
    EXPECT_EQ(ini.readInt("S", "A", 0), 12);
    EXPECT_EQ(ini.readInt("S", "B", 0), -5);
    EXPECT_EQ(ini.readInt("S", "C", 99), 99);
    EXPECT_EQ(ini.readInt("S", "D", 99), 99);
    EXPECT_EQ(ini.readInt("S", "E", 0), 7);
    EXPECT_EQ(ini.readInt("S", "Missing", 42), 42);
    ini.writeString("S", "A", "1");
    EXPECT_EQ(ini.text().substr(0, 9), "[S]\nA=1\nB");  // line ends of the file are kept
}

TEST_F(FileLayer, SettingsSaveFailureKeepsTheOldFile) {
    put("s.ini", "[S]\r\nA=1\r\n");
    FaultyFileSystem faulty(m_posix);
    IniFile ini(faulty, path("s.ini"));
    ASSERT_EQ(ini.load(), kOk);
    ini.writeString("S", "A", "2");
    faulty.failCall(FileCall::Write, 1, kErrWrite);
    EXPECT_EQ(ini.save(), kErrWrite);
    EXPECT_EQ(content("s.ini"), "[S]\r\nA=1\r\n");
}

// Both locks live in one process, so the lock must belong to the object that took it. A POSIX
// record lock from fcntl belongs to the process and would let the second one in.
TEST_F(FileLayer, SecondLockOnTheSameDirectoryIsRefused) {
    SingleInstanceLock first;
    SingleInstanceLock second;
    ASSERT_TRUE(first.acquire(m_dir));
    EXPECT_FALSE(second.acquire(m_dir));
    first.release();
    EXPECT_TRUE(second.acquire(m_dir));
}

}  // namespace
