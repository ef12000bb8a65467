/*
 * Checks how the settings are read from Kordavin.INI and written back, and which working hours
 * apply on a given day. SettingsTest works on a real file in a temporary directory: a test writes
 * it by hand or through one of the group saves, then calls load(), so the values compared have
 * gone through the text on disk. The case tables put raw file text beside the value the reader
 * must make of it, including the default it falls back to. DayHoursTest needs no file and asks a
 * calendar with one holiday for the start and end of single days.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

using settings::AreaPrintMode;
using settings::Settings;
using settings::WorkingHours;

// GoogleTest builds a new fixture for each test, so nothing is carried from one test to the next.
// Within a test the directory stays, which is why the loops over cases write the file again in
// every round.
class SettingsTest : public ::testing::Test {
protected:
    std::string iniPath() const { return settings::settingsFilePath(dir.path()); }
    // The fixture keeps no Settings of its own; tests call this again after a save to see what
    // really reached the file.
    Settings load() { return settings::loadSettings(files, ui, iniPath()); }

    support::TempDir dir;
    platform::PosixFileSystem files;
    support::FakeServices ui;
};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    const Settings s = load();
    // Minutes since midnight, as start and end for weekdays, Saturday and Sunday: 480 to 1080 is
    // 8:00 to 18:00, 480 to 720 is 8:00 to 12:00, and 0 to 0 leaves Sunday without any time.
    EXPECT_EQ(s.workingHours, (WorkingHours{480, 1080, 480, 720, 0, 0}));
    EXPECT_EQ(s.print.marginLeft, 5);
    EXPECT_EQ(s.print.marginRight, 5);
    EXPECT_EQ(s.print.marginTop, 10);
    EXPECT_EQ(s.print.marginBottom, 10);
    EXPECT_TRUE(s.print.printDepartment);
    EXPECT_EQ(s.print.areaPrintMode, AreaPrintMode::Names);
    EXPECT_EQ(s.print.font, settings::PrintFont{});
    EXPECT_EQ(s.print.font.pitchAndFamily, 1);
    EXPECT_TRUE(s.asciiStorage);
    // The hourglass is shown while reading and the arrow is back afterwards.
    ASSERT_GE(ui.cursorHistory().size(), 2u);
    // The ASSERT before this ends the test when fewer than two cursors were set, so front() is not
    // called on an empty history.
    EXPECT_EQ(ui.cursorHistory().front(), platform::Cursor::Hourglass);
    EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
}

TEST_F(SettingsTest, DefaultsWrittenByTheThreeSavesInKeyOrder) {
    const Settings defaults;
    // There is no file yet, so each save adds to what the one before it left. Hours and print
    // values share [Kordavin]; the print settings extend that section and then add [Font], and the
    // character set comes last with its own section.
    ASSERT_TRUE(settings::saveWorkingHours(files, iniPath(), defaults.workingHours));
    ASSERT_TRUE(settings::savePrintSettings(files, iniPath(), defaults.print));
    ASSERT_TRUE(settings::saveCharacterSet(files, iniPath(), defaults.asciiStorage));
    // Compared byte for byte: lines end in CR LF, a blank line stands between sections but not
    // after the last one, and a true flag is written as 1.
    const std::string expected =
        "[Kordavin]\r\n"
        "WerktagStart=480\r\n"
        "WerktagEnde=1080\r\n"
        "SamstagStart=480\r\n"
        "SamstagEnde=720\r\n"
        "SonntagStart=0\r\n"
        "SonntagEnde=0\r\n"
        "DruckRandLinks=5\r\n"
        "DruckRandRechts=5\r\n"
        "DruckRandOben=10\r\n"
        "DruckRandUnten=10\r\n"
        "DruckAbteilung=1\r\n"
        "DruckBereich=1\r\n"
        "\r\n"
        "[Font]\r\n"
        "Height=0\r\n"
        "Width=0\r\n"
        "Escapement=0\r\n"
        "Orientation=0\r\n"
        "Weight=0\r\n"
        "Italic=0\r\n"
        "Underline=0\r\n"
        "StrikeOut=0\r\n"
        "CharSet=0\r\n"
        "OutPrecision=0\r\n"
        "ClipPrecision=0\r\n"
        "Quality=0\r\n"
        "PitchAndFamily=1\r\n"
        "FaceName=\r\n"
        "\r\n"
        "[Zeichensatz]\r\n"
        "Zeichensatz=ASCII\r\n";
    EXPECT_EQ(dir.read("Kordavin.INI").value_or("<none>"), expected);
}

TEST_F(SettingsTest, SavedValuesReadBack) {
    Settings s;
    // The six values differ from the defaults and from each other, so one that is dropped or read
    // under a neighbour's key makes the comparison fail.
    s.workingHours = {435, 1200, 540, 780, 600, 660};
    s.print.marginLeft = 12;
    s.print.marginRight = 0;
    s.print.marginTop = 25;
    s.print.marginBottom = 3;
    s.print.printDepartment = false;
    s.print.areaPrintMode = AreaPrintMode::Symbols;
    // The first number is negative, so its sign has to survive the way through the text, and the ü
    // puts a byte outside ASCII into the face name.
    s.print.font = {-13, 7, 0, 0, 700, 1, 0, 1, 0, 3, 2, 1, 34, platform::ansi("Grüne Schrift")};
    s.asciiStorage = false;
    ASSERT_TRUE(settings::saveWorkingHours(files, iniPath(), s.workingHours));
    ASSERT_TRUE(settings::savePrintSettings(files, iniPath(), s.print));
    ASSERT_TRUE(settings::saveCharacterSet(files, iniPath(), s.asciiStorage));
    EXPECT_EQ(load(), s);
}

// A setting must not change by being saved unchanged: values that the reader
// would take apart (quotes around them, blanks at their ends) are written so
// that reading gives them back exactly.
TEST_F(SettingsTest, FaceNamesComeBackExactlyAfterEverySave) {
    const char* faces[] = {"\"Arial\"", "\"\"", "\"", "\"Times", " Arial", "Arial\t", "\" x \""};
    for (const char* face : faces) {
        SCOPED_TRACE(face);
        Settings s = load();
        s.print.font.faceName = face;
        for (int round = 0; round < 3; ++round) {
            // s keeps the original name, so rounds two and three save it over the line the round
            // before wrote; the value read back is compared but not fed into the next save.
            ASSERT_TRUE(settings::savePrintSettings(files, iniPath(), s.print));
            EXPECT_EQ(load().print.font.faceName, face);
        }
    }
    // The file of the report: saved unchanged, it must read the same next time.
    dir.write("Kordavin.INI", "[Font]\r\nFaceName=\"\"Arial\"\"\r\n");
    const Settings first = load();
    // The reader takes off one pair of quotes: ""Arial"" in the file is the name "Arial" with its
    // own quotes. The save has to write the outer pair again, or the next load would give a bare
    // Arial.
    EXPECT_EQ(first.print.font.faceName, "\"Arial\"");
    ASSERT_TRUE(settings::savePrintSettings(files, iniPath(), first.print));
    EXPECT_EQ(load().print.font.faceName, "\"Arial\"");
}

TEST_F(SettingsTest, SavingOneGroupKeepsTheRestOfTheFile) {
    dir.write("Kordavin.INI",
              "; von Hand\r\n[Kordavin]\r\nDruckRandLinks=20\r\nWerktagStart=420\r\n"
              "[Fremd]\r\nSchluessel=Wert\r\n");
    // The print margin lies in the same section as the hours but belongs to another group, so it
    // must stay at 20 while WerktagStart goes from 420 to the default 480.
    ASSERT_TRUE(settings::saveWorkingHours(files, iniPath(), WorkingHours{}));
    const std::string text = dir.read("Kordavin.INI").value_or("");
    EXPECT_NE(text.find("; von Hand\r\n"), std::string::npos);
    EXPECT_NE(text.find("DruckRandLinks=20\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Fremd]\r\nSchluessel=Wert\r\n"), std::string::npos);
    EXPECT_NE(text.find("WerktagStart=480\r\n"), std::string::npos);
    // Finding the new line is not enough: the old one must be gone too, or the file would hold the
    // key twice with different values.
    EXPECT_EQ(text.find("WerktagStart=420"), std::string::npos);
    EXPECT_EQ(load().print.marginLeft, 20);
}

struct CharsetCase {
    const char* name;
    const char* value;
    bool ascii;
};

// The first five characters decide, after conversion to upper case: "asciiplus" counts as ASCII,
// "ASCI" does not. An empty value means ANSI here, whereas a missing file gives ASCII.
const CharsetCase kCharsetCases[] = {
    {"ASCII as written", "ASCII", true},
    {"ascii in lower case", "ascii", true},
    {"ANSI", "ANSI", false},
    {"ansi in lower case", "ansi", false},
    {"any other word", "OEM", false},
    {"empty value", "", false},
    {"only the first five characters count", "asciiplus", true},
    {"a shorter prefix is not enough", "ASCI", false},
};

TEST_F(SettingsTest, CharacterSetIsComparedInUpperCase) {
    for (const auto& c : kCharsetCases) {
        SCOPED_TRACE(c.name);
        dir.write("Kordavin.INI", std::string("[Zeichensatz]\r\nZeichensatz=") + c.value + "\r\n");
        EXPECT_EQ(load().asciiStorage, c.ascii);
    }
}

struct HoursCase {
    const char* name;
    const char* value;
    std::int16_t expected;  // WerktagEnde read back (default 1080)
};

// A time is taken when it lies from 0 to 1440 and is a multiple of 5: 995 is 199 * 5, while 1003
// leaves 3 over and 1445 is past midnight. The leading zero of 0995 does not make it octal.
const HoursCase kHoursCases[] = {
    {"on the grid", "1000", 1000},    {"midnight at the end of the day", "1440", 1440},
    {"start of the day", "0", 0},     {"leading zeros are read", "0995", 995},
    {"no time (-1)", "-1", 1080},     {"off the 5-minute grid", "1003", 1080},
    {"beyond the day", "1445", 1080}, {"not a number", "abends", 1080},
};

TEST_F(SettingsTest, WorkingHoursOffTheGridFallBackToTheDefault) {
    for (const auto& c : kHoursCases) {
        SCOPED_TRACE(c.name);
        dir.write("Kordavin.INI",
                  std::string("[Kordavin]\r\nWerktagEnde=") + c.value + "\r\nSamstagEnde=725\r\n");
        const WorkingHours h = load().workingHours;
        EXPECT_EQ(h.weekdayEnd, c.expected);
        // 725 is on the grid but is not the default 720, so this shows that a bad WerktagEnde
        // resets itself and not the whole group.
        EXPECT_EQ(h.saturdayEnd, 725);  // the neighbour is read as it stands
    }
}

TEST_F(SettingsTest, PrintValuesAreTakenAsStored) {
    dir.write("Kordavin.INI",
              "[Kordavin]\r\nDruckAbteilung=7\r\nDruckBereich=0\r\n"
              "[Font]\r\nItalic=511\r\nFaceName=" +
                  std::string(40, 'F') + "\r\n");
    const Settings s = load();
    EXPECT_TRUE(s.print.printDepartment);  // non-zero is true
    EXPECT_EQ(s.print.areaPrintMode, AreaPrintMode::None);
    // 511 is 0x1FF; without its ninth bit it is 0xFF.
    EXPECT_EQ(s.print.font.italic, 255);  // the low 8 bits
    EXPECT_EQ(s.print.font.faceName, std::string(31, 'F'));
}

TEST_F(SettingsTest, AnUnknownAreaModeIsTheDefault) {
    dir.write("Kordavin.INI", "[Kordavin]\r\nDruckBereich=9\r\n");
    // 0 is a known mode, None, so an unknown number must not be turned into 0 on the way to the
    // default.
    EXPECT_EQ(load().print.areaPrintMode, AreaPrintMode::Names);
}

TEST_F(SettingsTest, RemindersOwnSectionLeavesAnOlderFileAsItWas) {
    const std::string older =
        "; von Hand\r\n[Kordavin]\r\nWerktagStart=420\r\n[Zeichensatz]\r\nZeichensatz=ANSI\r\n";
    dir.write("Kordavin.INI", older);
    // An older file knows no reminders: none at all, and the rest read as before.
    Settings s = load();
    EXPECT_EQ(s.reminders, settings::ReminderSettings{});
    EXPECT_TRUE(s.reminders.areas.empty());
    EXPECT_EQ(s.workingHours.weekdayStart, 420);

    settings::ReminderSettings reminders;
    reminders.minutes = 30;
    reminders.areas = {2, 7};
    ASSERT_TRUE(settings::saveReminders(files, iniPath(), reminders));
    // The old text must come back byte for byte, its comment line included; the save may only add
    // a blank line and its own section at the end.
    EXPECT_EQ(dir.read("Kordavin.INI").value_or(""),
              older + "\r\n[Erinnerung]\r\nMinuten=30\r\nBereiche=2,7\r\n");
    s = load();
    EXPECT_EQ(s.reminders, reminders);
    EXPECT_FALSE(s.asciiStorage);
}

TEST_F(SettingsTest, HandEditedReminderValues) {
    struct Case {
        const char* name;
        const char* minutes;
        const char* areas;
        std::int16_t expectedMinutes;
        std::vector<std::int16_t> expectedAreas;
    };
    // Blanks around a number are dropped, empty pieces skipped, repeats merged and the rest
    // sorted, so " 5 , 3,5,, 3 " gives 3 and 5. 40000 does not fit into 16 bits, and 4a is left
    // out whole instead of being read as 4. Minutes outside 0 to 720 become 15 without touching
    // the areas.
    const Case cases[] = {
        {"as written", "10", "1,3", 10, {1, 3}},
        {"blanks, order and repeats", "0", " 5 , 3,5,, 3 ", 0, {3, 5}},
        {"words, negative and too large left out; area 0 is one",
         "720",
         "x,0,-2,40000,4a,9",
         720,
         {0, 9}},
        {"minutes beyond the limit", "721", "", 15, {}},
        {"negative minutes", "-5", "1", 15, {1}},
        {"minutes not a number", "bald", "1", 15, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Kordavin.INI", std::string("[Erinnerung]\r\nMinuten=") + c.minutes +
                                      "\r\nBereiche=" + c.areas + "\r\n");
        const Settings s = load();
        EXPECT_EQ(s.reminders.minutes, c.expectedMinutes);
        EXPECT_EQ(s.reminders.areas, c.expectedAreas);
    }
}

TEST_F(SettingsTest, AFailedWriteReportsFalseAndKeepsTheFile) {
    dir.write("Kordavin.INI", "[Kordavin]\r\nWerktagStart=420\r\n");
    platform::FaultyFileSystem faulty(files);
    // The three calls fail at different stages of a save: while the new text is written, while it
    // is flushed, and when it is to take the old file's place. The old text must be complete after
    // each.
    for (platform::FileCall call :
         {platform::FileCall::Write, platform::FileCall::Sync, platform::FileCall::Rename}) {
        faulty.failCall(call, 1, platform::kErrWrite, true);
        EXPECT_FALSE(settings::saveWorkingHours(faulty, iniPath(), WorkingHours{}));
        faulty.clearFaults();
        EXPECT_EQ(dir.read("Kordavin.INI").value_or(""), "[Kordavin]\r\nWerktagStart=420\r\n");
    }
}

// Saturday and Sunday as weekend days; a holiday on Thursday 1 May 2025.
class DayHoursTest : public ::testing::Test {
protected:
    DayHoursTest() : cal(ui) {
        calendar::HolidayRule mayDay;
        mayDay.active = true;
        mayDay.kind = calendar::kFixedDate;
        // 1 May is day 121 in a year without a leap day: 31 + 28 + 31 + 30 + 1.
        mayDay.value = 121;
        mayDay.name = "Maifeiertag";
        cal.editHolidays().push_back(mayDay);
    }
    support::FakeServices ui;
    calendar::Calendar cal;
    // The three spans differ in both start and end, so a result shows which of them was picked.
    const WorkingHours hours{480, 1080, 540, 720, 600, 660};
};

struct DayCase {
    const char* name;
    int day;
    int month;
    bool saturdayFree;
    std::int16_t start;
    std::int16_t end;
};

// Free days use the Sunday hours: the holiday on a Thursday and the Saturday marked free both give
// 600 to 660. The same Saturday, 3 May, gives its own 540 to 720 once it is not marked free.
const DayCase kDayCases[] = {
    {"a working Wednesday", 30, 4, true, 480, 1080},
    {"a holiday on a Thursday", 1, 5, true, 600, 660},
    {"a free Saturday", 3, 5, true, 600, 660},
    {"a Saturday not marked free", 3, 5, false, 540, 720},
    {"a free Sunday", 4, 5, true, 600, 660},
};

TEST_F(DayHoursTest, FreeDaysSaturdaysAndWeekdays) {
    for (const auto& c : kDayCases) {
        SCOPED_TRACE(c.name);
        // Set in every round, because the cases share one calendar and would otherwise inherit the
        // flag of the case before.
        cal.header().weekendDay1Active = c.saturdayFree;
        const calendar::DayNumber d = calendar::dayNumberOf(c.day, c.month, 2025);
        EXPECT_EQ(settings::dayStartFor(cal, hours, d), c.start);
        EXPECT_EQ(settings::dayEndFor(cal, hours, d), c.end);
    }
}

}  // namespace
