// The installation with the real machine: a medium made in a temporary
// directory from archives of our own writer and the system's extractor, unpacked
// by real program starts into a temporary home. The desktop's tools are kept out
// of reach (PATH points at an empty directory), so their absence is reported
// and passed over as on a bare machine.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/posix_file_system.h"
#include "setup/country_dialog.h"
#include "setup/installation.h"
#include "setup/lzh_archive.h"
#include "setup/posix_installer_system.h"
#include "support/fake_dialog.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"

namespace {

using platform::Answer;
using platform::Icon;
using setup::InstallationEnd;
using support::FakeDialog;
using support::MessageMatch;

// The real machine, with the medium's directory and the home of the test.
class MediumSystem final : public setup::InstallerSystem {
public:
    // Everything the installer looks up about the user's place comes from the two strings.
    // Everything it does goes to m_real, so directories, processes and waiting are real.
    MediumSystem(std::string medium, std::string home)
        : m_medium(std::move(medium)), m_home(std::move(home)) {}
    std::string setupDirectory() override { return m_medium + "/"; }
    std::string environment(std::string_view name) override {
        // Both variables read as empty, whatever the account running the tests has set. The
        // installer then puts its desktop files under the home directory, which is the temporary
        // one; a real value could lead it out of there.
        return name == "XDG_DATA_HOME" || name == "XDG_CONFIG_HOME" ? std::string()
                                                                    : m_real.environment(name);
    }
    std::string homeDirectory() override { return m_home; }
    std::string currentDirectory() override { return m_real.currentDirectory(); }
    // Changes the directory of the whole test process, which is why install() compares it before
    // and after the run.
    bool setCurrentDirectory(const std::string& path) override {
        return m_real.setCurrentDirectory(path);
    }
    bool makeDirectories(const std::string& path) override { return m_real.makeDirectories(path); }
    setup::ProcessId startProgram(const std::string& program,
                                  const std::vector<std::string>& arguments) override {
        return m_real.startProgram(program, arguments);
    }
    std::optional<int> exitCode(setup::ProcessId process) override {
        return m_real.exitCode(process);
    }
    void stopProgram(setup::ProcessId process) override { m_real.stopProgram(process); }
    std::int64_t milliseconds() override { return m_real.milliseconds(); }
    void pause(int milliseconds) override { m_real.pause(milliseconds); }

private:
    std::string m_medium;
    std::string m_home;
    setup::PosixInstallerSystem m_real;
};

// Gives the first candidate that exists, with links resolved to the file behind them, or an empty
// string when there is none. The error_code overload turns a missing path into a value instead of
// an exception.
std::string systemExtractor() {
    for (const char* candidate : {"/usr/bin/lha", "/bin/lha"}) {
        std::error_code error;
        const auto real = std::filesystem::canonical(candidate, error);
        if (!error) {
            return real.string();
        }
    }
    return {};
}

class RealExtractorTest : public ::testing::Test {
protected:
    // Builds the medium before PATH is changed. The checks in here are EXPECT because ASSERT
    // returns from the function, which a constructor does not allow.
    RealExtractorTest() {
        medium = temp.makeDirectory("medium");
        home = temp.makeDirectory("home");
        const std::string extractor = systemExtractor();
        EXPECT_FALSE(extractor.empty()) << "lha is missing (tools/install-deps installs lhasa)";
        std::filesystem::copy_file(extractor, medium + "/LHA");
        writeArchive("PROGRAMM.LZH", {{"kdw", "#!planner", 0755, 1700000000},
                                      {"KORDAVIN.HTM", "<html>", 0644, 1700000000}});
        // The three calendar files hold different contents, so a wrong choice of country would
        // show in the installed D_Kal.DK3.
        writeArchive("DATEN.LZH", {{"D_BRDKAL.DK3", kGerman, 0644, 1700000000},
                                   {"D_AKAL.DK3", "at", 0644, 1700000000},
                                   {"D_CHKAL.DK3", "ch", 0644, 1700000000},
                                   {"PLAN.BER", "areas", 0644, 1700000000}});
        // getenv points into the environment, which the setenv below changes, so the value is
        // copied first.
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        // Only the desktop's tools are looked up along PATH; none is there.
        setenv("PATH", temp.makeDirectory("empty-path").c_str(), 1);
    }
    // PATH belongs to the process, so later tests in the same program would otherwise search the
    // empty directory, which goes away with temp.
    ~RealExtractorTest() override { setenv("PATH", savedPath.c_str(), 1); }

    // Returns void because ASSERT_TRUE needs that. A name written twice replaces the earlier
    // archive, as the test with the broken DATEN.LZH needs.
    void writeArchive(const std::string& name, const std::vector<setup::ArchiveMember>& members) {
        std::string archive;
        ASSERT_TRUE(setup::encodeLzhArchive(members, archive));
        temp.write("medium/" + name, archive);
    }

    // Scripts the answer to the directory prompt, so it has to come before install().
    void expectDirectory(const std::string& typed) { ui.expectInput("Programmverzeichnis", typed); }

    // A run into <home>/KORDAVIN that ends in the unpacking with an error
    // message holding `fragment`.
    void installFailingWith(std::string_view fragment) {
        expectDirectory(home + "/KORDAVIN");
        ui.expectMessage(MessageMatch::containing(fragment, "Kordavin installieren", Icon::Error));
        EXPECT_EQ(install(), InstallationEnd::UnpackingFailed);
        ui.verify();
    }

    // Each call makes a new system and a new installation over the same ui and files. The working
    // directory must be back in place however the run ends. The check is EXPECT because the
    // function still has to return its result.
    InstallationEnd install() {
        MediumSystem system(medium, home);
        setup::Installation installation(ui, files, system);
        const std::string before = system.currentDirectory();
        const InstallationEnd end = installation.run();
        EXPECT_EQ(system.currentDirectory(), before);
        return end;
    }

    // The length 6 is needed: without it the string would end at the zero byte and hold only
    // "DK3". The zero also shows that the content passes through the archive and the extractor as
    // binary.
    const std::string kGerman = std::string("DK3\0de", 6);
    support::TempDir temp;
    std::string medium;
    std::string home;
    std::string savedPath;
    support::FakeServices ui;
    platform::PosixFileSystem files;
};

TEST_F(RealExtractorTest, UnpacksEveryArchiveAndCompletesOnABareDesktop) {
    // Typed with a slash at the end here and without one in installFailingWith; the files are
    // looked for in the same directory in both cases.
    expectDirectory(home + "/KORDAVIN/");
    // Pressing OK without touching a radio button takes the preset country, which the comparison
    // with kGerman below shows to be Germany.
    ui.expectDialog("KALDLG", [](FakeDialog& d) { d.press(platform::kIdOk); });
    ui.expectMessage(
        {"Soll die Namenserweiterung der Termindateien (.TER) mit Kordavin verknüpft werden?",
         "Kordavin installieren", Icon::Question, platform::Buttons::YesNo},
        Answer::Yes);
    // These two messages come from the missing desktop tools. They are a warning and an
    // information, not errors, and the run still has to reach Completed.
    ui.expectMessage(MessageMatch::containing("Datenbank der Dateitypen", {}, Icon::Warning));
    ui.expectMessage(MessageMatch::containing("Die Dokumentation kann nicht angezeigt werden", {},
                                              Icon::Information));
    ui.expectDialog("LASTDLG", [](FakeDialog& d) { d.press(platform::kIdOk); });

    EXPECT_EQ(install(), InstallationEnd::Completed);
    ui.verify();
    EXPECT_EQ(temp.read("home/KORDAVIN/PLAN.BER"), "areas");
    EXPECT_EQ(temp.read("home/KORDAVIN/KORDAVIN.HTM"), "<html>");
    EXPECT_EQ(temp.read("home/KORDAVIN/D_Kal.DK3"), kGerman);
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("home/KORDAVIN/kdw").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    // Both paths lie under the temporary home because MediumSystem hides the XDG variables.
    EXPECT_TRUE(temp.exists("home/.local/share/applications/kordavin.desktop"));
    EXPECT_TRUE(temp.exists("home/.config/mimeapps.list"));
}

// One file already in place is enough to end the run. Its content must survive, and the absent
// D_Kal.DK3 shows that the step which sets up the country's calendar was not reached.
TEST_F(RealExtractorTest, AnExistingInstallationIsNeverWrittenOver) {
    temp.write("home/KORDAVIN/PLAN.BER", "the office's own areas");
    installFailingWith("einen Fehler (Code");
    EXPECT_EQ(temp.read("home/KORDAVIN/PLAN.BER"), "the office's own areas");
    EXPECT_FALSE(temp.exists("home/KORDAVIN/D_Kal.DK3"));
}

// The constructor has already written a good DATEN.LZH, which is replaced before the run.
// PROGRAMM.LZH stays readable, so the failure comes from the second archive alone.
TEST_F(RealExtractorTest, AnArchiveThatIsNoArchiveEndsWithTheMissingFile) {
    // The extractor passes over bytes it cannot read and reports success, so the
    // missing PLAN.BER is what tells.
    temp.write("medium/DATEN.LZH", "this is not an archive");
    installFailingWith("fehlt die Datei");
}

}  // namespace
