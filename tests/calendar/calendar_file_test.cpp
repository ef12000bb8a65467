/*
 * Checks the calendar's file format and how files are loaded, backed up and saved. One small
 * calendar exists both as an object and as its exact bytes, and the format tests convert between
 * the two in memory. The file tests put those bytes, whole or altered, into a temporary directory
 * and go through the real file layer, in places wrapped so that a chosen call fails. Expected
 * messages and their answers are set before the call that shows them.
 */
#include "calendar/calendar_file.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace calendar {
namespace {

using fixture::rule;
using platform::Answer;

// A small calendar and its file, byte for byte.
void fillSmall(Calendar& cal) {
    cal.weekdayNames() = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The umlaut is the one character here whose ANSI and OEM codes differ, so it shows whether
    // names are converted.
    cal.monthNames() = {
        "Jan", "Feb", platform::ansi("Mär"), "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt",
        "Nov", "Dez"};
    HolidayRule easterMonday = rule("Ostermontag", 'O', 1, true, 0, 1990);
    // Two different bytes, so that a swap would show: the file holds 01 02, low byte first. The
    // year 1990 (0x07C6) is likewise stored as C6 07.
    easterMonday.reserved = 0x0201;
    cal.editHolidays() = {rule("Neujahr", 'D', 1), easterMonday};
}

// A name as the file holds it: its length byte, then the (OEM) characters.
std::string counted(std::string_view oem) {
    return static_cast<char>(oem.size()) + std::string(oem);
}

// The length byte 0x41 counts 65 bytes, the closing 0x1A included, so the type letter is at offset
// 66 and the names begin at 75; tests below patch bytes by these offsets. Pieces with zero bytes
// need an explicit length, or the string would end at the first zero. The letter D is a literal of
// its own because, right after a hex escape, it would be read as another digit of it.
const std::string kSmallFile =
    "\x41 Kalenderdefinition - Datei im Format 3 - bitte nicht veraendern\x1a" +
    std::string("G\x07\x0c\x02\x00\x05\x01\x06\x01", 9) +  // type, counts, weekend
    counted("Mo") + counted("Di") + counted("Mi") + counted("Do") + counted("Fr") + counted("Sa") +
    counted("So") +  //
    counted("Jan") + counted("Feb") + counted("M\x84r") + counted("Apr") + counted("Mai") +
    counted("Jun") + counted("Jul") + counted("Aug") + counted("Sep") + counted("Okt") +
    counted("Nov") + counted("Dez") +  //
    counted("Neujahr") + counted("Ostermontag") +
    // active, fromYear, toYear, kind, value, reserved, weekday
    std::string(
        "\x01\x00\x00\x00\x00"
        "D"
        "\x01\x00\x00\x00\x00",
        11) +
    std::string(
        "\x01\xc6\x07\x00\x00"
        "O"
        "\x01\x00\x01\x02\x00",
        11);

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(CalendarFormat, GoldenBytesOfASmallCalendar) {
    support::FakeServices ui;
    Calendar cal(ui);
    fillSmall(cal);
    // Header 75, weekdays 7 * 3, months 12 * 4, holiday names 8 + 12, rules 2 * 11: 186 bytes.
    // Checked first, so that a slip in the literal stops the test before the contents are
    // compared.
    ASSERT_EQ(kSmallFile.size(), 75u + 21 + 48 + 20 + 22);
    EXPECT_EQ(encodeCalendar(cal), bytesOf(kSmallFile));

    Calendar back(ui);
    ASSERT_EQ(decodeCalendar(bytesOf(kSmallFile), back), CalendarFileStatus::Ok);
    EXPECT_EQ(back.monthNames(), cal.monthNames());  // "Mär" back in ANSI
    EXPECT_EQ(back.weekdayNames(), cal.weekdayNames());
    EXPECT_EQ(back.holidays(), cal.holidays());
    EXPECT_EQ(back.header().holidayCount, 2);
    // Encoding the decoded calendar again shows that reading drops nothing, the reserved bytes
    // included.
    EXPECT_EQ(encodeCalendar(back), bytesOf(kSmallFile));
}

// The class being encoded decides the type letter at offset 66, E for SubstituteDayCalendar.
// Weekend day 1 and its active flag sit at 71 and 72.
TEST(CalendarFormat, HeaderFieldsAndTheSubstituteDayType) {
    support::FakeServices ui;
    SubstituteDayCalendar cal(ui);
    fillSmall(cal);
    cal.header().weekendDay1 = 4;
    cal.header().weekendDay1Active = false;
    const auto bytes = encodeCalendar(cal);
    EXPECT_EQ(bytes[66], 'E');
    EXPECT_EQ(bytes[71], 4);
    EXPECT_EQ(bytes[72], 0);
    CalendarHeader header;
    ASSERT_EQ(decodeCalendarHeader(bytes, header), CalendarFileStatus::Ok);
    CalendarHeader expected = cal.header();
    expected.holidayCount = 2;  // the count is taken from the list when writing
    EXPECT_EQ(header, expected);
    // A decoder of the other class refuses the file rather than change its class.
    Calendar plain(ui);
    EXPECT_EQ(decodeCalendar(bytes, plain), CalendarFileStatus::Damaged);
}

// Writes the bytes into a temporary directory and loads them from there.
class CalendarFiles : public ::testing::Test {
protected:
    // A file of the same name is replaced, which the loops below use to start each round from
    // known contents.
    std::string put(const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return dir.file(name);
    }
    support::TempDir dir;
    platform::PosixFileSystem files;
    support::FakeServices ui;
};

TEST_F(CalendarFiles, LoadsAndRemembersItsFile) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    auto cal = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(cal);
    EXPECT_TRUE(cal->isLoaded());
    EXPECT_FALSE(cal->modified());
    EXPECT_EQ(cal->fileName(), path);
    EXPECT_EQ(cal->typeLetter(), 'G');
    EXPECT_EQ(cal->monthName(3), platform::ansi("Mär"));
    EXPECT_EQ(cal->holidays().size(), 2u);
    EXPECT_EQ(cal->currentCalendarDate(), (CalendarDate{14, 6, 1996}));  // today by the clock
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CalendarFiles, TypeLetterSelectsTheClass) {
    std::string bytes = kSmallFile;
    bytes[66] = 'E';
    auto cal = loadCalendarFile(put("E.DK3", bytes), files, ui);
    ASSERT_TRUE(cal);
    EXPECT_NE(dynamic_cast<SubstituteDayCalendar*>(cal.get()), nullptr);
    EXPECT_EQ(cal->typeLetter(), 'E');
}

TEST_F(CalendarFiles, FoundByNameWithoutExtension) {
    put("D_KAL.DK3", kSmallFile);
    // The name is given in lower case and without extension, yet the calendar remembers the path
    // of the file actually found.
    auto cal = loadCalendar("d_kal", dir.directory(), files, ui);
    ASSERT_TRUE(cal);
    EXPECT_EQ(cal->fileName(), dir.file("D_KAL.DK3"));
}

TEST_F(CalendarFiles, NotFound) {
    ui.expectMessage({"Datei NIRGENDS.DK3 nicht gefunden!", "", platform::Icon::Warning});
    EXPECT_FALSE(loadCalendar("NIRGENDS.DK3", dir.directory(), files, ui));
}

struct DamageCase {
    const char* name;
    std::size_t at;
    std::string bytes;      // replaces the bytes from `at`; empty: cut the file there
    bool notACalendarFile;  // "Ungültige Kalender-Definitionsdatei", else "Datei ... ungültig!"
};

// A wrong signature or type letter means that it is no calendar file; wrong counts or lengths, or
// a cut after the letter, mean a damaged one. The holiday count of 2 at offset 69 is tried both
// ways: 3 runs out of data, and 1 leaves bytes over, which are refused like the extra byte at the
// end.
TEST_F(CalendarFiles, DamagedFilesGiveNoCalendar) {
    // A single zero byte has to be a std::string of length 1: as a plain literal it would be
    // empty, and empty means a cut.
    const DamageCase cases[] = {
        {"type letter H", 66, "H", true},
        {"type letter lower-case g", 66, "g", true},
        {"no end-of-file mark", 65, "\x1b", true},
        {"signature length byte", 0, "\x40", true},
        {"a changed signature character", 10, "X", true},
        {"negative holiday count", 69, std::string("\xff\xff", 2), false},
        {"more holidays than the file holds", 69, std::string("\x03\x00", 2), false},
        {"fewer holidays than the file holds", 69, std::string("\x01\x00", 2), false},
        {"a huge holiday count", 69, std::string("\xff\x7f", 2), false},
        {"six weekday names", 67, "\x06", false},
        {"no weekday names", 67, std::string("\x00", 1), false},
        {"thirteen month names", 68, "\x0d", false},
        {"a holiday name running past the end", 75 + 21 + 48, "\xff", false},
        {"a byte after the last rule", kSmallFile.size(), std::string(1, '\0'), false},
        {"an empty file", 0, "", true},
        {"cut inside the header", 70, "", false},
        {"cut after the header", 75, "", false},
        {"cut inside the rules", kSmallFile.size() - 3, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = kSmallFile;
        if (c.bytes.empty()) {
            bytes.resize(c.at);
        } else {
            // As many bytes go in as come out, so later offsets hold; at the very end of the file
            // there is nothing to replace and the byte is appended.
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        }
        const std::string path = put("BAD.DK3", bytes);
        if (c.notACalendarFile) {
            ui.expectMessage({"Ungültige Kalender-Definitionsdatei (" + path + ")!", "",
                              platform::Icon::Warning});
        } else {
            ui.expectMessage({"Datei " + path + " ungültig!", "", platform::Icon::Warning});
        }
        EXPECT_FALSE(loadCalendarFile(path, files, ui));
        ui.verify();
    }
}

// One Calendar is reused for the lengths 0 to 185, so the empty lists show that a refused decode
// leaves no half-read names or holidays behind.
TEST(CalendarFormat, EveryTruncationIsRefused) {
    support::FakeServices ui;
    Calendar cal(ui);
    const auto whole = bytesOf(kSmallFile);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const std::span<const std::uint8_t> cut(whole.data(), n);
        ASSERT_NE(decodeCalendar(cut, cal), CalendarFileStatus::Ok) << n;
        EXPECT_TRUE(cal.holidays().empty());
        EXPECT_TRUE(cal.monthNames().empty());
    }
}

TEST_F(CalendarFiles, ReadErrorShowsTheErrorDialog) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    platform::FaultyFileSystem faulty(files);
    // One read fails and the next would succeed, so a retry after the answer Yes would return a
    // calendar; getting none proves that there is no retry.
    faulty.failCall(platform::FileCall::Read, 1, platform::kErrRead);
    ui.expectMessage({"Fehler beim Lesen:\n" + path, "Fehler beim Lesen - Wiederholen?",
                      platform::Icon::Error, platform::Buttons::YesNoCancel},
                     Answer::Yes);
    // No retry, whatever the answer.
    EXPECT_FALSE(loadCalendarFile(path, faulty, ui));
}

TEST_F(CalendarFiles, ZeroHolidaysLoadAndSave) {
    Calendar cal(ui);
    fillSmall(cal);
    cal.editHolidays().clear();
    const std::string path = dir.file("LEER.DK3");
    ASSERT_EQ(writeCalendarFile(cal, path, files), platform::kOk);
    EXPECT_EQ(dir.read("LEER.DK3")->size(), 75u + 21 + 48);
    auto loaded = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->holidays().empty());
    EXPECT_EQ(loaded->header().holidayCount, 0);
    // The calendar is unchanged since loading, yet a save without the question writes it, and the
    // backup of the old file equals the new one.
    EXPECT_TRUE(saveCalendar(*loaded, false, files, ui));
    EXPECT_EQ(*dir.read("LEER.DK3"), *dir.read("LEER.DK~"));
}

// The backup goes back one save, not to the first file: after the second save it holds the result
// of the first. The directory listing shows that no further file is left behind.
TEST_F(CalendarFiles, SaveKeepsOneBackupOfThePreviousFile) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    auto cal = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(cal);
    cal->editHolidays().push_back(rule("Tag der Arbeit", 'D', 121));
    cal->setModified(true);
    ASSERT_TRUE(saveCalendar(*cal, false, files, ui));
    EXPECT_FALSE(cal->modified());
    EXPECT_EQ(*dir.read("D_KAL.DK~"), kSmallFile);
    const std::string afterFirst = *dir.read("D_KAL.DK3");
    EXPECT_EQ(bytesOf(afterFirst), encodeCalendar(*cal));

    cal->editHolidays().pop_back();
    ASSERT_TRUE(saveCalendar(*cal, false, files, ui));
    EXPECT_EQ(*dir.read("D_KAL.DK~"), afterFirst);
    EXPECT_EQ(*dir.read("D_KAL.DK3"), kSmallFile);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"D_KAL.DK3", "D_KAL.DK~"}));
    // The names in memory stay ANSI; only the written copy is OEM.
    EXPECT_EQ(cal->monthName(3), platform::ansi("Mär"));
    EXPECT_TRUE(ui.messages().empty());
}

// Cancel returns false and keeps the modified flag, so a caller can tell it from No, which returns
// true and clears the flag without touching the file or making a backup. The list in memory stays
// empty after No; that is why Yes, once the flag is set again, writes the 144 bytes of a calendar
// without holidays.
TEST_F(CalendarFiles, TheSaveQuestion) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    auto cal = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(cal);
    cal->editHolidays().clear();
    const support::MessageMatch question("Änderungen in Datei " + path + " speichern?", "Achtung!",
                                         platform::Icon::Error, platform::Buttons::YesNoCancel);

    cal->setModified(true);
    ui.expectMessage(question, Answer::Cancel);
    EXPECT_FALSE(saveCalendar(*cal, true, files, ui));
    EXPECT_TRUE(cal->modified());
    ui.expectMessage(question, Answer::No);
    EXPECT_TRUE(saveCalendar(*cal, true, files, ui));
    EXPECT_FALSE(cal->modified());
    EXPECT_EQ(*dir.read("D_KAL.DK3"), kSmallFile);
    EXPECT_FALSE(dir.exists("D_KAL.DK~"));

    cal->setModified(true);
    ui.expectMessage(question, Answer::Yes);
    EXPECT_TRUE(saveCalendar(*cal, true, files, ui));
    EXPECT_FALSE(cal->modified());
    EXPECT_EQ(dir.read("D_KAL.DK3")->size(), 75u + 21 + 48);
}

// "Ja" in the error box of a failed save writes again; giving up is said, and
// the calendar stays modified.
TEST_F(CalendarFiles, AFailedSaveIsRetriedOnYesAndGivingUpIsSaid) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    auto cal = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(cal);
    cal->editHolidays().push_back(rule("Tag der Arbeit", 'D', 121));
    cal->setModified(true);
    const support::MessageMatch box("Fehler beim Schreiben:\n" + path,
                                    "Fehler beim Schreiben - Wiederholen?", platform::Icon::Error,
                                    platform::Buttons::YesNoCancel);
    platform::FaultyFileSystem faulty(files);
    faulty.failCall(platform::FileCall::Write, 2, platform::kErrWrite);  // 1: the backup
    ui.expectMessage(box, Answer::Yes);
    EXPECT_TRUE(saveCalendar(*cal, false, faulty, ui));
    ui.verify();
    EXPECT_FALSE(cal->modified());
    EXPECT_EQ(bytesOf(*dir.read("D_KAL.DK3")), encodeCalendar(*cal));

    // Both answers must end alike here, unlike in the save question, where No counts as success.
    for (const Answer giveUp : {Answer::No, Answer::Cancel}) {
        put("D_KAL.DK3", kSmallFile);
        cal->setModified(true);
        platform::FaultyFileSystem failing(files);
        // The last argument makes the failure permanent from the first write on, so Yes brings up
        // the same box again.
        failing.failCall(platform::FileCall::Write, 1, platform::kErrWrite, true);
        ui.expectMessage(box, Answer::Yes);  // still failing: asked again
        ui.expectMessage(box, giveUp);
        ui.expectMessage(
            support::MessageMatch::containing("Der Kalender wurde nicht gespeichert: "
                                              "Die Datei " +
                                              path + " ist unverändert."));
        EXPECT_FALSE(saveCalendar(*cal, false, failing, ui));
        ui.verify();
        EXPECT_TRUE(cal->modified());
        EXPECT_EQ(*dir.read("D_KAL.DK3"), kSmallFile);
    }
}

// Fails call k of the file layer (once, then for good) for k = 1, 2, ... until a
// save gets through untouched. After each failure the file must still load and
// hold either the old or the new calendar, never a part of one.
TEST_F(CalendarFiles, FailedSavesLeaveALoadableFile) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    auto cal = loadCalendarFile(path, files, ui);
    ASSERT_TRUE(cal);
    cal->editHolidays().push_back(rule("Tag der Arbeit", 'D', 121));
    // The bytes come from a temporary that lives until the end of this declaration, by which time
    // the string has copied them.
    const std::string newBytes(reinterpret_cast<const char*>(encodeCalendar(*cal).data()),
                               encodeCalendar(*cal).size());
    // Cancel ends the retry box; with Yes a permanent failure would be asked about without end.
    ui.answerUnexpectedMessages(Answer::Cancel);

    for (const bool persistent : {false, true}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE("call " + std::to_string(k) + (persistent ? " for good" : " once"));
            put("D_KAL.DK3", kSmallFile);
            cal->setModified(true);
            platform::FaultyFileSystem faulty(files);
            // With no kind given, calls of all kinds count toward k, so the failure moves through
            // the steps of the save one by one.
            faulty.failCall(std::nullopt, k, platform::kErrWrite, persistent);
            const bool saved = saveCalendar(*cal, false, faulty, ui);
            const std::string onDisk = *dir.read("D_KAL.DK3");
            EXPECT_TRUE(onDisk == kSmallFile || onDisk == newBytes);
            EXPECT_TRUE(loadCalendarFile(path, files, ui));
            // A failed call need not fail the save; what matters is that the result, the modified
            // flag and the file agree.
            if (saved) {
                EXPECT_EQ(onDisk, newBytes);
                EXPECT_FALSE(cal->modified());
            } else {
                EXPECT_TRUE(cal->modified());
            }
            // The failure was not reached, so k is past the last call and the search is complete.
            // The check on k guards against a loop that tested nothing.
            if (!faulty.faultHit()) {
                EXPECT_TRUE(saved);
                EXPECT_GT(k, 1) << "no call of the save could be failed";
                break;
            }
            ASSERT_LT(k, 100);
        }
    }
}

TEST_F(CalendarFiles, FailedLoadsGiveNoCalendarAndNoCrash) {
    const std::string path = put("D_KAL.DK3", kSmallFile);
    // A load is not retried whatever the answer, so Yes cannot loop here.
    ui.answerUnexpectedMessages(Answer::Yes);
    for (int k = 1;; ++k) {
        SCOPED_TRACE("call " + std::to_string(k));
        platform::FaultyFileSystem faulty(files);
        faulty.failCall(std::nullopt, k, platform::kErrRead);
        // Messages pile up over the rounds, so this round is judged by the increase.
        const std::size_t shown = ui.messages().size();
        auto cal = loadCalendarFile(path, faulty, ui);
        if (!faulty.faultHit()) {
            ASSERT_TRUE(cal);
            EXPECT_EQ(encodeCalendar(*cal), bytesOf(kSmallFile));
            EXPECT_GT(k, 1) << "no call of the load could be failed";
            break;
        }
        // A failed call may be passed over by the layer (a close after reading);
        // then the calendar is whole. Otherwise the user was told.
        if (cal) {
            EXPECT_EQ(encodeCalendar(*cal), bytesOf(kSmallFile));
        } else {
            EXPECT_GT(ui.messages().size(), shown);
        }
        ASSERT_LT(k, 100);
    }
}

}  // namespace
}  // namespace calendar
