// Settings files: what the reader does not know is kept, numbers are read as
// the old reader read them, a failed save keeps the old file.

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"
#include "platform/ini_file.h"

#include "platform/file_layer_fixture.h"

namespace {

using namespace platform;
using fixture::FileLayer;

// The final comparison is byte for byte, so it also covers the comment, the untouched entry, the
// blank lines and the CR LF line ends.
TEST_F(FileLayer, SettingsFileKeepsWhatItDoesNotKnow) {
    put("k.ini",
        "; comment\r\n[Kordavin]\r\nWerktagStart=480\r\nOther=1\r\n\r\n[Font]\r\nName=Arial\r\n");
    IniFile ini(m_posix, path("k.ini"));
    ASSERT_EQ(ini.load(), kOk);
    EXPECT_EQ(ini.readInt("KORDAVIN", "werktagstart", 0), 480);
    EXPECT_EQ(ini.readString("font", "NAME", "x"), "Arial");
    // The section exists but the key does not, so the caller's default comes back.
    EXPECT_EQ(ini.readString("Font", "Size", "10"), "10");
    // Names match without regard to case, so this changes the existing line and does not add a
    // second one.
    ini.writeString("kordavin", "WERKTAGSTART", "495");
    ini.writeString("Kordavin", "WerktagEnde", "1020");
    ini.writeString("Zeichensatz", "Zeichensatz", "ANSI");
    ASSERT_EQ(ini.save(), kOk);
    EXPECT_EQ(content("k.ini"),
              "; comment\r\n[Kordavin]\r\nWERKTAGSTART=495\r\nOther=1\r\nWerktagEnde=1020\r\n\r\n"
              "[Font]\r\nName=Arial\r\n\r\n[Zeichensatz]\r\nZeichensatz=ANSI\r\n");
}

// A number is read from its leading digits after optional blanks and a sign: "12abc" gives 12 and
// " 7 " gives 7. Without a digit, as in "abc" or an empty value, the default is returned, just as
// for a missing key.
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
    // The fault is set after load, so only the save meets it.
    faulty.failCall(FileCall::Write, 1, kErrWrite);
    EXPECT_EQ(ini.save(), kErrWrite);
    EXPECT_EQ(content("s.ini"), "[S]\r\nA=1\r\n");
}

}  // namespace
