// The switch of the stored character set: every text rewritten, read back
// equal, and on a failing disk (or a crash) the book and the lists whole in one
// set with the settings naming it.

#include "appointments/character_set_switch.h"

#include <gtest/gtest.h>

#include <map>

#include "appointments/book_checker.h"
#include "book_fixture.h"
#include "master_data/list_files.h"
#include "platform/charset.h"
#include "settings/settings.h"
#include "support/answering_services.h"

namespace appointments {
namespace {

using namespace fixture;

using master_data::AreaList;
using master_data::DepartmentList;
using platform::ansi;

const char* const kTexts[] = {"Müller anrufen", "Öl für die Übung", "Straße", "plain"};

// A program directory in the ASCII set: Kordavin.INI, two departments and the
// fixture's two areas with umlauts in their names, four appointments and one
// freed record; the book is open in a new run.
class Switch {
public:
    Switch() {
        f.dir.write("Kordavin.INI", "[Zeichensatz]\r\nZeichensatz=ASCII\r\n");
        departments.add({ansi("Büro"), 0});
        departments.add({ansi("Ärzte"), 1});
        f.areas.itemAt(0)->name = ansi("Übungsraum");
        EXPECT_TRUE(master_data::saveList(lists, departments));
        EXPECT_TRUE(master_data::saveList(lists, f.areas));
        f.open();
        const Appointment gone = f.add(kMonday, 900, 30, 2, ansi("gelöscht"));
        for (int i = 0; i < 4; ++i) {
            f.add(kMonday + i, 600, 30, 1, ansi(kTexts[i]));
        }
        EXPECT_TRUE(f.remove(gone));
        f.close();
        departments.setBackupMade(false);
        f.areas.setBackupMade(false);
        open(services, true);
    }

    void open(platform::Services& ui, bool asciiStorage) {
        f.cached.clear();
        f.book = AppointmentBook::openBook(ui, f.store, f.dir.path(), asciiStorage);
        ASSERT_TRUE(f.book);
    }

    SwitchResult toAnsi() {
        CharacterSetSwitch s{*f.book, lists, departments, f.areas, ini, ascii};
        return switchCharacterSet(s, false);
    }

    // The texts of the records in use, read through the book in its set.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (std::int32_t n = 1; n < f.book->fileLength(); ++n) {
            Appointment a;
            a.recordNumber = n;
            EXPECT_TRUE(f.book->readAppointment(a));
            if (a.status == 0) {
                out.push_back(a.text);
            }
        }
        return out;
    }

    static std::vector<std::string> expectedTexts() {
        std::vector<std::string> out;
        for (const char* t : kTexts) {
            out.push_back(ansi(t));
        }
        return out;
    }

    BookFixture f;
    // The error dialog is given up, every other message answered OK.
    support::AnsweringServices services{{.otherQuestions = platform::Answer::Ok}};
    bool ascii = true;
    std::string ini = f.dir.file("Kordavin.INI");
    master_data::ListFiles lists{f.files, services, f.dir.path(), ascii};
    DepartmentList departments;
};

std::vector<std::string> leftovers(const support::TempDir& dir) {
    std::vector<std::string> out;
    for (const std::string& name : dir.names()) {
        if (name.starts_with("WD")) {
            out.push_back(name);
        }
    }
    return out;
}

TEST(CharacterSetSwitch, AsciiToAnsiRewritesEveryTextAndReadsBackEqual) {
    Switch s;
    const std::string before = *s.f.dir.read("PLAN.TER");
    const std::string oldDepartments = *s.f.dir.read("PLAN.ABT");
    EXPECT_EQ(s.toAnsi(), SwitchResult::Switched);
    EXPECT_TRUE(s.services.messages.empty());
    EXPECT_FALSE(s.ascii);
    EXPECT_FALSE(s.f.book->asciiStorage());
    EXPECT_EQ(s.texts(), Switch::expectedTexts());
    EXPECT_FALSE(s.f.book->modified());
    EXPECT_FALSE(s.f.book->backupMade());
    s.f.close();

    // On disk: each text in use holds its ANSI bytes; the freed record and every
    // other byte are as they were.
    const std::string after = *s.f.dir.read("PLAN.TER");
    ASSERT_EQ(after.size(), before.size());
    int changedRecords = 0;
    for (std::size_t at = kRecordSize; at < after.size(); at += kRecordSize) {
        const auto* record = reinterpret_cast<const std::uint8_t*>(after.data() + at);
        const Appointment a =
            decodeRecord(std::span<const std::uint8_t, kRecordSize>(record, kRecordSize));
        const std::string oldRecord = before.substr(at, kRecordSize);
        const std::string newRecord = after.substr(at, kRecordSize);
        if (a.status != 0) {
            EXPECT_EQ(newRecord, oldRecord) << "freed record " << at / kRecordSize;
            continue;
        }
        const std::size_t length = static_cast<std::uint8_t>(newRecord[kOffsetText]);
        EXPECT_EQ(newRecord.substr(kOffsetText + 1, length),
                  platform::oemToAnsi(oldRecord.substr(kOffsetText + 1, length)));
        EXPECT_EQ(newRecord.substr(0, kOffsetText + 1), oldRecord.substr(0, kOffsetText + 1));
        EXPECT_EQ(newRecord.substr(kOffsetDate), oldRecord.substr(kOffsetDate));
        changedRecords += newRecord != oldRecord ? 1 : 0;
    }
    EXPECT_EQ(changedRecords, 3) << "the three texts with umlauts";
    const auto asText = [](const std::vector<std::uint8_t>& b) {
        return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(*s.f.dir.read("PLAN.ABT"), asText(master_data::encodeList(s.departments, false)));
    EXPECT_EQ(*s.f.dir.read("PLAN.BER"), asText(master_data::encodeList(s.f.areas, false)));
    EXPECT_EQ(*s.f.dir.read("PLAN.AB~"), oldDepartments) << "the run's backup of the list";
    EXPECT_FALSE(settings::loadSettings(s.f.files, s.services, s.ini).asciiStorage);
    EXPECT_TRUE(leftovers(s.f.dir).empty());
    EXPECT_TRUE(s.f.check().empty());

    // The next run reads everything in the new set.
    s.open(s.services, false);
    EXPECT_EQ(s.texts(), Switch::expectedTexts());
    DepartmentList departments;
    master_data::loadList(s.lists, departments);
    EXPECT_EQ(departments.items(), s.departments.items());
}

TEST(CharacterSetSwitch, TheSetInForceWritesNothing) {
    Switch s;
    const auto names = s.f.dir.names();
    s.f.files.resetCounts();
    CharacterSetSwitch change{*s.f.book, s.lists, s.departments, s.f.areas, s.ini, s.ascii};
    EXPECT_EQ(switchCharacterSet(change, true), SwitchResult::Unchanged);
    EXPECT_EQ(s.f.files.callCount(), 0);
    EXPECT_EQ(s.f.dir.names(), names);
}

TEST(CharacterSetSwitch, AJournalTheStartCouldNotSettleKeepsTheSwitchOff) {
    Switch s;
    s.f.dir.write("WDZEICH.LOG", "ANSI\r\n");
    s.f.dir.write("WDANSI.BER", "bleibt");
    const std::string book = *s.f.dir.read("PLAN.TER");
    EXPECT_EQ(s.toAnsi(), SwitchResult::Failed);
    ASSERT_EQ(s.services.messages.size(), 1u);
    EXPECT_NE(s.services.messages[0].find("beim n"), std::string::npos)
        << "finished at the next start";
    EXPECT_TRUE(s.ascii);
    EXPECT_EQ(*s.f.dir.read("WDANSI.BER"), "bleibt") << "the versions are the start's to settle";
    EXPECT_EQ(*s.f.dir.read("PLAN.TER"), book);
    EXPECT_EQ(s.texts(), Switch::expectedTexts());
}

TEST(CharacterSetSwitch, AStartRemovesWhatASwitchLeftBeforeItsJournal) {
    Switch s;
    s.f.close();
    const std::string book = *s.f.dir.read("PLAN.TER");
    s.f.dir.write("WDANSI.TER", "halb");
    s.f.dir.write("WDASCII.ABT", "alt");
    bool ascii = true;
    finishCharacterSetSwitch(s.f.files, s.services, s.f.dir.path(), s.ini, ascii);
    EXPECT_TRUE(ascii);
    EXPECT_TRUE(leftovers(s.f.dir).empty());
    EXPECT_EQ(*s.f.dir.read("PLAN.TER"), book);
    EXPECT_TRUE(s.services.messages.empty());
}

// A new run after the switch, as the planner starts: the settings, the
// unfinished switch completed, the lists, the book. Every text must read back
// as it was, the settings must name the set the files are in, and the book
// must pass its check. Gives the set the run found.
bool restartAndCheck(Switch& s) {
    settings::Settings start = settings::loadSettings(s.f.files, s.services, s.ini);
    finishCharacterSetSwitch(s.f.files, s.services, s.f.dir.path(), s.ini, start.asciiStorage);
    EXPECT_EQ(settings::loadSettings(s.f.files, s.services, s.ini).asciiStorage,
              start.asciiStorage);
    EXPECT_TRUE(leftovers(s.f.dir).empty());
    s.ascii = start.asciiStorage;
    DepartmentList departments;
    AreaList areas;
    master_data::loadList(s.lists, departments);
    master_data::loadList(s.lists, areas);
    EXPECT_EQ(departments.items(), s.departments.items());
    EXPECT_EQ(areas.items(), s.f.areas.items());
    s.open(s.services, start.asciiStorage);
    EXPECT_EQ(s.texts(), Switch::expectedTexts());
    s.f.close();
    EXPECT_TRUE(s.f.check().empty());
    return start.asciiStorage;
}

// Fail the k-th call of the file layer while the set is switched from ASCII to
// ANSI: once (the user says No at the error), or for good, which stands for a
// crash at that call since nothing later reaches the disk. Then a new run
// starts as the planner does: settings, the unfinished switch completed, the
// lists, the book. Every text must read back as it was, the settings must
// name the set the files are in, and the book must pass its check.
TEST(CharacterSetSwitchFaults, EveryFileCallFailingLeavesOneWholeSet) {
    forEachFailingCall(400, "the switch", [](bool persistent, int k, bool& hit) {
        Switch s;
        s.f.files.failCall(std::nullopt, k, platform::kErrWrite, persistent);
        const SwitchResult result = s.toAnsi();
        hit = s.f.files.faultHit();
        if (!persistent) {
            s.f.files.clearFaults();
            // The run goes on in the set it reports.
            EXPECT_EQ(s.ascii, result != SwitchResult::Switched);
            EXPECT_EQ(s.f.book->asciiStorage(), s.ascii);
            const bool reopened = std::none_of(
                s.services.messages.begin(), s.services.messages.end(),
                [](const std::string& m) { return m.find("nicht wieder") != std::string::npos; });
            if (reopened) {
                EXPECT_EQ(s.texts(), Switch::expectedTexts());
            }
            if (result == SwitchResult::Failed) {
                EXPECT_FALSE(s.f.dir.exists(std::string(kSwitchJournalName)));
                EXPECT_TRUE(settings::loadSettings(s.f.files, s.services, s.ini).asciiStorage);
            }
            s.f.book->closeBook(false);
        }
        // A crash: the book is dropped while the disk takes nothing more.
        s.f.book.reset();
        s.f.files.clearFaults();

        const bool ascii = restartAndCheck(s);
        if (result == SwitchResult::Switched) {
            EXPECT_FALSE(ascii);
        }
        if (!persistent && result == SwitchResult::Failed) {
            EXPECT_TRUE(ascii);
        }
        if (!hit) {
            EXPECT_EQ(result, SwitchResult::Switched);
        }
    });
}

// A file that cannot be put in its place sets off the undoing; the machine
// stops at every call of it in turn. The journal, turned round before the
// first old version goes back, tells the next start which way to finish.
TEST(CharacterSetSwitchFaults, ACrashWhileASwitchIsUndoneLeavesOneWholeSet) {
    // Renames of the switch: the journal, PLAN.TER, PLAN.ABT, PLAN.BER, the
    // settings file.
    for (int rename = 2; rename <= 5; ++rename) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE("rename " + std::to_string(rename) + " fails, the machine stops at call " +
                         std::to_string(n));
            ASSERT_LT(n, 200);
            Switch s;
            s.f.files.failCall(platform::FileCall::Rename, rename, platform::kErrWrite);
            s.f.files.cutOffAfter(n, platform::kErrWrite);
            const SwitchResult result = s.toAnsi();
            const bool stopped = s.f.files.cutOffHit();
            EXPECT_TRUE(s.f.files.faultHit() || stopped);
            s.f.book.reset();
            s.f.files.clearFaults();
            EXPECT_EQ(result, SwitchResult::Failed);
            const bool ascii = restartAndCheck(s);
            if (!stopped) {
                EXPECT_TRUE(ascii) << "an undoing that ran to its end leaves the old set";
                break;
            }
        }
    }
}

}  // namespace
}  // namespace appointments
