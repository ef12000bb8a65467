// The whole installation against the scripted services: a medium and a home in a
// temporary directory, an extractor that is a script writing the unpacked files.

#include "setup/installation.h"

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "setup/country_dialog.h"
#include "setup/desktop_integration.h"
#include "setup/fake_installer_system.h"
#include "support/fake_dialog.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

using fixture::FakeInstallerSystem;
using fixture::ProgramRun;
using fixture::StartedProgram;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using setup::InstallationEnd;
using support::FakeDialog;
using support::MessageMatch;

// Country files with bytes that no text conversion leaves alone.
const std::string kGermanBytes("DK3\0de\x01\xFF\x80", 10);
// The length is given because the text holds a null byte, where a string made from the bare
// literal would end. 12 counts the 11 bytes written here and the literal's closing null. The CR LF
// at the end would show a copy made in text mode.
const std::string kAustrianBytes("DK3\0at\x02\xFE\x81\r\n", 12);
const std::string kSwissBytes("DK3\0ch\x03\xFD\x82", 10);

constexpr std::string_view kQuestion =
    "Soll die Namenserweiterung der Termindateien (.TER) mit Kordavin verknüpft werden?";

void writeFile(const std::string& path, const std::string& bytes) {
    platform::PosixFileSystem files;
    // On failure ASSERT_EQ leaves only this helper: the test is marked as failed, but the caller
    // goes on. It also requires a function that returns void, which is why callers get no result.
    ASSERT_EQ(platform::writeFileAtomically(files, path, bytes.data(), bytes.size()), 0) << path;
}

class InstallationTest : public ::testing::Test {
protected:
    InstallationTest() {
        medium = temp.makeDirectory("medium");
        home = temp.makeDirectory("home");
        dataHome = temp.file("data");
        temp.makeDirectory("start");
        // The extractor's content is not executed, since the scripted system answers for started
        // programs; what counts is the path under which it is started.
        temp.write("medium/LHA", "#!extractor");
        temp.write("medium/PROGRAMM.LZH", "archive 1");
        // One extension is in capitals and one in small letters, so the search for archives has to
        // ignore case, and LIESMICH.TXT must be passed over.
        temp.write("medium/DATEN.lzh", "archive 2");
        temp.write("medium/LIESMICH.TXT", "not an archive");
        // The setup directory ends in a slash on purpose; the paths that the tests expect, such as
        // medium + "/LHA", still hold just one.
        system.setupDirectoryPath = medium + "/";
        system.home = home;
        // The data directory lies beside the home, not in it. XDG_CONFIG_HOME is not set, so the
        // list of default applications goes to .config under the home, and a mix-up of the two
        // places would show.
        system.variables["XDG_DATA_HOME"] = dataHome;
        system.current = temp.file("start");
        // A test that replaces this script and still needs the unpacked files has to call unpack()
        // for the programs it does not handle itself.
        system.script = [this](const StartedProgram& start) { return unpack(start); };
    }

    // The extractor writes the members of the archive it was given into the
    // current directory; every other program just ends.
    std::optional<ProgramRun> unpack(const StartedProgram& start) {
        // The extractor is recognised by its full path and exactly two arguments, the command and
        // the archive. A differently built call ends with 0 but writes nothing, so a wrong command
        // line shows up as missing files.
        if (start.program != medium + "/LHA" || start.arguments.size() != 2) {
            return ProgramRun{};
        }
        const std::string& archive = start.arguments[1];
        if (archive.ends_with("DATEN.lzh")) {
            writeFile(start.directory + "/PLAN.ABT", "departments");
            writeFile(start.directory + "/PLAN.BER", "areas");
            writeFile(start.directory + "/D_BRDKAL.DK3", kGermanBytes);
            writeFile(start.directory + "/D_AKAL.DK3", kAustrianBytes);
            writeFile(start.directory + "/D_CHKAL.DK3", kSwissBytes);
        } else {
            writeFile(start.directory + "/kdw", "planner");
            writeFile(start.directory + "/KORDAVIN.HTM", "<html>");
        }
        // The files are there from the start, but the end is seen only after the installer's
        // pauses have moved the fake clock on by 1500 ms.
        return ProgramRun{1500, 0};
    }

    // No value stands for a cancelled input. Tests call these expect helpers in the order in which
    // the installer asks: directory, country, file type, closing dialog.
    void expectDirectory(std::optional<std::string> typed) {
        ui.expectInput("Programmverzeichnis", std::move(typed));
    }
    void expectCountry(int radio) {
        // The function runs later, while the dialog is open, so radio is captured by value. It
        // first checks that Germany is the choice offered and then makes the test's own.
        ui.expectDialog("KALDLG", [radio](FakeDialog& d) {
            EXPECT_TRUE(d.isChecked(setup::kIdGermany));
            d.check(radio, true);
            d.press(platform::kIdOk);
        });
    }
    void expectCountryCancelled() {
        ui.expectDialog("KALDLG", [](FakeDialog& d) { d.press(platform::kIdCancel); });
    }
    void expectQuestion(Answer answer) {
        ui.expectMessage({kQuestion, "Kordavin installieren", Icon::Question, Buttons::YesNo},
                         answer);
    }
    void expectLastDialog() {
        ui.expectDialog("LASTDLG", [](FakeDialog& d) { d.press(platform::kIdOk); });
    }
    void expectFailure(std::string_view fragment) {
        ui.expectMessage(MessageMatch::containing(fragment, "Kordavin installieren", Icon::Error));
    }

    // A run through every step to its end: the directory typed, the country
    // chosen, the file type question answered and the closing dialog.
    void installCompletely(const std::string& typed, int country, Answer fileType) {
        // All answers are set up before install(), because the run does not come back to the test
        // until it has ended.
        expectDirectory(typed);
        expectCountry(country);
        expectQuestion(fileType);
        expectLastDialog();
        EXPECT_EQ(install(), InstallationEnd::Completed);
        ui.verify();
    }

    InstallationEnd install() {
        // Each call makes a new Installation, so a loop can install several times. ui, files and
        // system stay the same and keep what earlier runs recorded, which is why loops clear or
        // compare those records.
        setup::Installation installation(ui, files, system);
        return installation.run();
    }

    [[nodiscard]] std::string desktopEntryPath() const {
        return dataHome + "/applications/kordavin.desktop";
    }
    [[nodiscard]] std::string mimeAppsPath() const { return home + "/.config/mimeapps.list"; }
    [[nodiscard]] std::string mimePackagePath() const {
        return dataHome + "/mime/packages/kordavin.xml";
    }

    support::TempDir temp;
    std::string medium;
    std::string home;
    std::string dataHome;
    support::FakeServices ui;
    platform::PosixFileSystem posix;
    // Built from posix, which is declared first because members are constructed in the order of
    // their declaration. Calls reach the disk unless a test has set a fault for them.
    platform::FaultyFileSystem files{posix};
    FakeInstallerSystem system;
};

TEST_F(InstallationTest, InstallsIntoANewDirectoryWithMenuEntryAndFileType) {
    const std::string target = home + "/Programme/PLAN";
    installCompletely(target + "/", setup::kIdGermany, Answer::Yes);

    ASSERT_EQ(ui.inputs().size(), 1u);
    // The text offered in the input box is KORDAVIN under the home directory, independent of the
    // directory the test types.
    EXPECT_EQ(ui.inputs()[0].text, home + "/KORDAVIN");
    EXPECT_EQ(ui.inputs()[0].maxLength, 255);

    // One start per archive, in name order, each named by its full path, in the
    // program directory (whose missing parents were made).
    const auto extractions = system.startsOf("LHA");
    ASSERT_EQ(extractions.size(), 2u);
    // DATEN comes before PROGRAMM although the medium was filled the other way round, and the
    // small letters of its extension are kept in the path.
    EXPECT_EQ(extractions[0].arguments, (std::vector<std::string>{"e", medium + "/DATEN.lzh"}));
    EXPECT_EQ(extractions[1].arguments, (std::vector<std::string>{"e", medium + "/PROGRAMM.LZH"}));
    EXPECT_EQ(extractions[0].directory, target);
    // The installer changes into the program directory for the extractor and has to go back to
    // where it was started.
    EXPECT_EQ(system.current, temp.file("start"));
    // One hourglass and one arrow cover both archives; the cursor does not flicker between them.
    EXPECT_EQ(ui.cursorHistory(), (std::vector<platform::Cursor>{platform::Cursor::Hourglass,
                                                                 platform::Cursor::Arrow}));

    // Germany's calendar arrives as D_BRDKAL.DK3, and the copy has to hold the same bytes under
    // the name D_Kal.DK3.
    EXPECT_EQ(temp.read("home/Programme/PLAN/D_Kal.DK3"), kGermanBytes);

    const std::optional<std::string> entry = temp.read("data/applications/kordavin.desktop");
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("Exec=\"" + target + "/kdw\" %f\n"), std::string::npos) << *entry;
    EXPECT_NE(entry->find("MimeType=application/x-kordavin-ter;\n"), std::string::npos);

    EXPECT_EQ(temp.read("data/mime/packages/kordavin.xml"), setup::mimePackage());
    const auto updates = system.startsOf("update-mime-database");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].arguments, std::vector<std::string>{dataHome + "/mime"});
    // There was no list before, so the result must equal a merge into an empty text.
    EXPECT_EQ(temp.read("home/.config/mimeapps.list"), setup::mergeMimeApps(""));

    const auto viewers = system.startsOf("xdg-open");
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0].arguments, std::vector<std::string>{target + "/KORDAVIN.HTM"});
}

struct TargetCase {
    const char* name;
    std::string typed;        // "<home>" stands for the home directory
    std::string installedAt;  // relative to the temporary directory
};

TEST_F(InstallationTest, TheTypedDirectoryLosesOneTrailingSlashAndBecomesAbsolute) {
    const TargetCase cases[] = {
        {"one trailing slash removed", "<home>/PLAN/", "home/PLAN"},
        {"without a slash", "<home>/PLAN", "home/PLAN"},
        {"the home directory as ~", "~/Termine/", "home/Termine"},
        {"relative to the current directory", "Kordavin", "start/Kordavin"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string typed = c.typed;
        if (typed.starts_with("<home>")) {
            // 6 is the length of "<home>", so the rest of the typed path, slash included, is kept.
            typed = home + typed.substr(6);
        }
        expectDirectory(typed);
        // Cancelling at the country question is enough here: by then the archives are unpacked,
        // and the place of the files is what this test looks at.
        expectCountryCancelled();
        EXPECT_EQ(install(), InstallationEnd::Cancelled);
        ui.verify();
        ASSERT_FALSE(system.started.empty());
        // The records of earlier rounds are still there, so the last start is the one to look at;
        // a cancelled run starts nothing after its extractions. The relative case lands in
        // start/Kordavin because system.current is the start directory.
        EXPECT_EQ(system.started.back().directory, temp.file(c.installedAt));
        EXPECT_TRUE(temp.exists(c.installedAt + "/PLAN.BER"));
    }
}

TEST_F(InstallationTest, AustriaGivesAByteCopyAndLeavesTheCountryFiles) {
    // An existing directory with the calendar of an older installation, in the
    // case the planner would take first.
    temp.write("home/KORDAVIN/D_KAL.DK3", "old calendar");
    installCompletely(home + "/KORDAVIN", setup::kIdAustria, Answer::No);
    EXPECT_EQ(temp.read("home/KORDAVIN/D_Kal.DK3"), kAustrianBytes);
    // The country files must remain beside the copy, so the calendar is copied and not renamed.
    EXPECT_EQ(temp.read("home/KORDAVIN/D_AKAL.DK3"), kAustrianBytes);
    EXPECT_EQ(temp.read("home/KORDAVIN/D_BRDKAL.DK3"), kGermanBytes);
    EXPECT_EQ(temp.read("home/KORDAVIN/D_CHKAL.DK3"), kSwissBytes);
    // Where the file system tells capitals from small letters, D_KAL.DK3 and D_Kal.DK3 are two
    // files. Writing the new one does not replace the old one, which has to be removed as well.
    EXPECT_FALSE(temp.exists("home/KORDAVIN/D_KAL.DK3"));
}

TEST_F(InstallationTest, SwitzerlandCopiesTheSwissCalendar) {
    installCompletely(home + "/KORDAVIN", setup::kIdSwitzerland, Answer::No);
    EXPECT_EQ(temp.read("home/KORDAVIN/D_Kal.DK3"), kSwissBytes);
}

TEST_F(InstallationTest, CancellingTheCountryLeavesOnlyTheUnpackedFiles) {
    expectDirectory(home + "/KORDAVIN");
    expectCountryCancelled();

    EXPECT_EQ(install(), InstallationEnd::Cancelled);
    ui.verify();
    // The full list shows that no D_Kal.DK3 was made. Capitals sort before small letters, so kdw
    // comes last.
    EXPECT_EQ(temp.names("home/KORDAVIN"),
              (std::vector<std::string>{"D_AKAL.DK3", "D_BRDKAL.DK3", "D_CHKAL.DK3", "KORDAVIN.HTM",
                                        "PLAN.ABT", "PLAN.BER", "kdw"}));
    EXPECT_FALSE(temp.exists("data"));
    EXPECT_FALSE(temp.exists("home/.config"));
    EXPECT_EQ(system.started.size(), 2u);  // the two extractions, nothing after them
}

TEST_F(InstallationTest, NoLeavesTheMimeFilesAsTheyWere) {
    const std::string before =
        "[Default Applications]\ntext/html=firefox.desktop\n\n[Added Associations]\n"
        "image/png=gimp.desktop;\n";
    temp.write("home/.config/mimeapps.list", before);
    installCompletely(home + "/KORDAVIN", setup::kIdGermany, Answer::No);
    EXPECT_EQ(temp.read("home/.config/mimeapps.list"), before);
    EXPECT_FALSE(temp.exists("data/mime"));
    EXPECT_TRUE(system.startsOf("update-mime-database").empty());
    const std::optional<std::string> entry = temp.read("data/applications/kordavin.desktop");
    ASSERT_TRUE(entry);
    // The menu entry is written after a No as well, just without the file type.
    EXPECT_EQ(entry->find("MimeType="), std::string::npos);
}

TEST_F(InstallationTest, NoAfterAnEarlierYesKeepsTheEntrysFileType) {
    temp.write("data/applications/kordavin.desktop", setup::desktopEntry("/old/KORDAVIN", true));
    installCompletely(home + "/KORDAVIN", setup::kIdGermany, Answer::No);
    // The entry is written anew with the new directory but keeps the file type from before: No
    // means that nothing more is linked, not that an earlier link is taken back.
    EXPECT_EQ(temp.read("data/applications/kordavin.desktop"),
              setup::desktopEntry(home + "/KORDAVIN", true));
}

TEST_F(InstallationTest, YesKeepsTheUsersOtherAssociations) {
    temp.write("home/.config/mimeapps.list", "[Default Applications]\ntext/html=firefox.desktop\n");
    installCompletely(home + "/KORDAVIN", setup::kIdGermany, Answer::Yes);
    const std::optional<std::string> list = temp.read("home/.config/mimeapps.list");
    ASSERT_TRUE(list);
    EXPECT_NE(list->find("text/html=firefox.desktop\n"), std::string::npos) << *list;
    EXPECT_NE(list->find("application/x-kordavin-ter=kordavin.desktop\n"), std::string::npos);
}

TEST_F(InstallationTest, CancellingTheDirectoryQuestionChangesNothing) {
    expectDirectory(std::nullopt);
    EXPECT_EQ(install(), InstallationEnd::Cancelled);
    ui.verify();
    EXPECT_TRUE(system.started.empty());
    // The proposed directory must not be made before the question has been answered.
    EXPECT_TRUE(temp.names("home").empty());
}

TEST_F(InstallationTest, ADirectoryThatCannotBeMadeEndsWithTheMessage) {
    temp.write("home/datei", "a file");
    // datei is an ordinary file, so the first path exists but is no directory, and the second
    // would need a directory below a file. The failure comes from the real file system, not from
    // the list of refused paths.
    for (const std::string& typed : {home + "/datei", home + "/datei/PLAN"}) {
        SCOPED_TRACE(typed);
        // The counter runs on through both rounds, so the beep is measured against its value
        // before the run.
        const int beeps = ui.beepCount();
        expectDirectory(typed);
        ui.expectMessage({"Verzeichnis kann nicht erzeugt werden!", "", Icon::Error, Buttons::Ok});
        EXPECT_EQ(install(), InstallationEnd::NoDirectory);
        ui.verify();
        EXPECT_EQ(ui.beepCount(), beeps + 1);
        EXPECT_TRUE(system.started.empty());
    }
}

struct ExtractorCase {
    const char* name;
    fixture::ProgramScript script;
    const char* message;  // part of the message
    bool stopped;         // the installer had to stop the extractor
    std::size_t starts;   // the archives tried: a failing start or run stops at once
};

TEST_F(InstallationTest, AnExtractorThatFailsEndsWithAMessageWithinTheBound) {
    // A refused start, an error code or a timeout ends the run at the first archive. An extractor
    // that ends with 0 is believed until both archives are done, and then the check of the files
    // finds one missing; an empty PLAN.BER counts as missing too.
    const ExtractorCase cases[] = {
        {"cannot be started",
         [](const StartedProgram&) -> std::optional<ProgramRun> { return std::nullopt; },
         "kann nicht gestartet werden", false, 1},
        {"ends with an error",
         [](const StartedProgram&) -> std::optional<ProgramRun> {
             return ProgramRun{300, 255};
         },
         "einen Fehler (Code 255)", false, 1},
        {"ends well but writes nothing",
         [](const StartedProgram&) -> std::optional<ProgramRun> {
             return ProgramRun{300, 0};
         },
         "fehlt die Datei", false, 2},
        {"writes an empty PLAN.BER",
         [](const StartedProgram& start) -> std::optional<ProgramRun> {
             writeFile(start.directory + "/PLAN.BER", "");
             return ProgramRun{300, 0};
         },
         "fehlt die Datei", false, 2},
        {"never ends",
         [](const StartedProgram&) -> std::optional<ProgramRun> {
             // -1 means that the program runs until it is stopped, so only the installer's own
             // time limit can end this case.
             return ProgramRun{-1, 0};
         },
         "nach 120 Sekunden", true, 1},
    };
    for (const ExtractorCase& c : cases) {
        SCOPED_TRACE(c.name);
        system.started.clear();
        system.stopped.clear();
        system.script = c.script;
        const std::int64_t start = system.now;
        // A directory of its own for each case, so that files from another case cannot make the
        // final check succeed.
        expectDirectory(temp.file(std::string("ziel ") + c.name));
        expectFailure(c.message);

        EXPECT_EQ(install(), InstallationEnd::UnpackingFailed);
        ui.verify();
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_TRUE(ui.messages().back().text.ends_with("Die Installation wird beendet."));
        // The installer looks at the extractor at intervals, so it may notice the end of the limit
        // up to one interval late. The clock is not set back between cases, hence the difference.
        EXPECT_LE(system.now - start,
                  setup::kUnpackBoundMilliseconds + setup::kLookIntervalMilliseconds);
        EXPECT_EQ(system.stopped.size(), c.stopped ? 1u : 0u);
        EXPECT_EQ(system.current, temp.file("start"));
        EXPECT_EQ(ui.cursor(), platform::Cursor::Arrow);
        // Nothing after the unpacking ran.
        EXPECT_EQ(system.started.size(), c.starts);
    }
}

TEST_F(InstallationTest, AMediumWithoutArchivesEndsWithAMessage) {
    // The name contains .LZH but does not end in it, so it must not count as an archive.
    temp.write("medium/PROGRAMM.LZH.bak", "");
    files.remove(medium + "/PROGRAMM.LZH");
    files.remove(medium + "/DATEN.lzh");
    expectDirectory(home + "/KORDAVIN");
    expectFailure("keine Archive (*.LZH)");
    EXPECT_EQ(install(), InstallationEnd::UnpackingFailed);
    ui.verify();
    EXPECT_TRUE(system.started.empty());
}

TEST_F(InstallationTest, AFailedCalendarCopyLeavesNoHalfWrittenFile) {
    struct Fault {
        const char* name;
        platform::FileCall call;
        int code;
        const char* words;
    };
    const Fault faults[] = {
        {"the disk is full", platform::FileCall::Write, platform::kErrWrite, "Schreibfehler"},
        {"the rename is refused", platform::FileCall::Rename, platform::kErrAccessDenied,
         "Zugriff verweigert"},
        {"the country file cannot be read", platform::FileCall::Read, platform::kErrRead,
         "Lesefehler"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const std::string directory = std::string("ziel ") + fault.name;
        expectDirectory(temp.file(directory));
        expectCountry(setup::kIdGermany);
        expectFailure(std::string("als D_Kal.DK3 gespeichert werden (") + fault.words);
        // Unpacking writes through a PosixFileSystem of its own in writeFile and does not use up
        // this fault. It hits the installer's file calls, where the calendar copy is the step that
        // has to fail.
        files.failCall(fault.call, 1, fault.code, true);

        EXPECT_EQ(install(), InstallationEnd::CalendarFailed);
        // Makes sure that the failure came from the planned fault and not from something else on
        // the way.
        EXPECT_TRUE(files.faultHit());
        files.clearFaults();
        ui.verify();
        // Neither D_Kal.DK3 nor a temporary file of the failed copy may remain; what was unpacked
        // stays.
        EXPECT_EQ(temp.names(directory),
                  (std::vector<std::string>{"D_AKAL.DK3", "D_BRDKAL.DK3", "D_CHKAL.DK3",
                                            "KORDAVIN.HTM", "PLAN.ABT", "PLAN.BER", "kdw"}));
        EXPECT_FALSE(temp.exists("data/applications"));
    }
}

TEST_F(InstallationTest, AMenuThatCannotBeReachedGivesTwoMessagesAndTheInstallationGoesOn) {
    // Only the menu's directory is refused. The one for the MIME package can still be made, so the
    // file type can be linked without a menu entry.
    system.refusedDirectories.insert(dataHome + "/applications");
    expectDirectory(home + "/KORDAVIN");
    expectCountry(setup::kIdGermany);
    ui.expectMessage(MessageMatch::containing(
        "Kann keine Verbindung zum Anwendungsmenü herstellen!", "Fehler", Icon::Warning));
    ui.expectMessage(
        {"Der Menüeintrag Kordavin kann nicht angelegt werden.", "Fehler", Icon::Warning});
    expectQuestion(Answer::Yes);
    expectLastDialog();

    EXPECT_EQ(install(), InstallationEnd::Completed);
    ui.verify();
    EXPECT_EQ(temp.read("home/KORDAVIN/D_Kal.DK3"), kGermanBytes);
    EXPECT_FALSE(temp.exists("data/applications/kordavin.desktop"));
    EXPECT_TRUE(temp.exists("data/mime/packages/kordavin.xml"));
}

TEST_F(InstallationTest, AMimeListThatCannotBeReadIsNotWrittenOver) {
    // An unreadable list must not be treated like a missing one: merging into an empty text and
    // writing that back would lose the user's other associations.
    temp.makeDirectory("home/.config/mimeapps.list");  // a directory: reading it fails
    expectDirectory(home + "/KORDAVIN");
    expectCountry(setup::kIdGermany);
    expectQuestion(Answer::Yes);
    ui.expectMessage(MessageMatch::containing("können nicht mit Kordavin verknüpft werden",
                                              "Kordavin installieren", Icon::Warning));
    expectLastDialog();
    // The link is an extra, so its failure gives a warning and the installation still counts as
    // completed.
    EXPECT_EQ(install(), InstallationEnd::Completed);
    ui.verify();
    EXPECT_TRUE(temp.names("home/.config/mimeapps.list").empty());
}

TEST_F(InstallationTest, MissingDesktopToolsAreReportedAndPassedOver) {
    system.script = [this](const StartedProgram& start) -> std::optional<ProgramRun> {
        // These two are started by their bare names, unlike the extractor; refusing the start is
        // what the installer sees when they are not installed.
        if (start.program == "update-mime-database" || start.program == "xdg-open") {
            return std::nullopt;
        }
        return unpack(start);
    };
    expectDirectory(home + "/KORDAVIN");
    expectCountry(setup::kIdGermany);
    expectQuestion(Answer::Yes);
    ui.expectMessage(MessageMatch::containing("Datenbank der Dateitypen", "Kordavin installieren",
                                              Icon::Warning));
    // The message has to contain the manual's full path, so that the user can open it without a
    // viewer being started.
    ui.expectMessage(MessageMatch::containing(home + "/KORDAVIN/KORDAVIN.HTM",
                                              "Kordavin installieren", Icon::Information));
    expectLastDialog();
    EXPECT_EQ(install(), InstallationEnd::Completed);
    ui.verify();
    // The list of default applications is written even though the database of file types could not
    // be updated.
    EXPECT_TRUE(temp.exists("home/.config/mimeapps.list"));
}

TEST_F(InstallationTest, TheManualsPlaceIsNamedOnlyWhenTheViewerGivesUp) {
    struct ViewerCase {
        const char* name;
        ProgramRun run;
        bool message;
    };
    // An end with a code other than 0 brings the message. With -1 the viewer never ends, so the
    // installer has to go on to the closing dialog without waiting for it.
    const ViewerCase cases[] = {
        {"no viewer for HTML", {200, 3}, true},
        {"the viewer hands over and ends", {200, 0}, false},
        {"the viewer stays open", {-1, 0}, false},
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(c.name);
        system.started.clear();
        system.stopped.clear();
        // c is captured by reference and belongs to this round, so the script is set again for
        // each case.
        system.script = [this, &c](const StartedProgram& start) -> std::optional<ProgramRun> {
            if (start.program == "xdg-open") {
                return c.run;
            }
            return unpack(start);
        };
        expectDirectory(temp.file(std::string("ziel ") + c.name));
        expectCountry(setup::kIdGermany);
        expectQuestion(Answer::No);
        if (c.message) {
            ui.expectMessage(
                MessageMatch::containing("Die Dokumentation kann nicht angezeigt werden",
                                         "Kordavin installieren", Icon::Information));
        }
        expectLastDialog();
        EXPECT_EQ(install(), InstallationEnd::Completed);
        ui.verify();
        // This differs from the extractor, which is stopped when it runs past its limit: an open
        // viewer is what the user wants to read.
        EXPECT_TRUE(system.stopped.empty());  // the viewer is never ended by setup
    }
}

}  // namespace
