// kdwtool list, search, import, check, pack and rebuild on a program directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "appointments/appointment_book.h"
#include "appointments/book_files.h"
#include "master_data/department_list.h"
#include "master_data/list_files.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "platform/single_instance_lock.h"
#include "support/temp_dir.h"
#include "tool/tool_context.h"
#include "tool/tool_fixture.h"

namespace tool {
namespace {

using fixture::writeLists;

using Result = fixture::ToolRun;

// kdwtool import of the file import.txt in `where` for department 1, area 2.
std::vector<std::string> importArguments(const support::TempDir& where) {
    return {"--dir",        where.path(), "import", where.file("import.txt"),
            "--department", "1",          "--area", "2"};
}

class BookCommands : public ::testing::Test {
protected:
    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", dir.path()});
        return fixture::runTool(dir.path(), args, files);
    }
    Result import(const std::string& lines, int department = 1, int area = 2) {
        dir.write("import.txt", lines);
        return run({"import", dir.file("import.txt"), "--department", std::to_string(department),
                    "--area", std::to_string(area)});
    }

    BookCommands() { writeLists(dir); }

    support::TempDir dir;
    platform::PosixFileSystem files;
};

TEST_F(BookCommands, ImportThenListInListOrderWithTabs) {
    const Result imported = import(
        "24.12.1992 14:30 Bescherung\r\n"
        "24.12.1992 Baum kaufen\r\n"
        "kein Datum hier\r\n"
        "24.12.1992 14:30 zweimal dieselbe Zeit\r\n"
        " 1. 1.1993 9.00 Neujahr\n");
    EXPECT_EQ(imported.exit, kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "3 Termine übernommen, 2 übergangen.\n");
    EXPECT_NE(imported.err.find("Zeile 3: kein gültiges Datum"), std::string::npos);
    EXPECT_NE(imported.err.find("Zeile 4: Gewünschter Termin ist belegt!"), std::string::npos);

    const Result all = run({"list"});
    EXPECT_EQ(all.exit, kExitOk) << all.err;
    EXPECT_EQ(all.out,
              "24.\t12.\t 1992\t14:30\tS Vertrieb\tBescherung\n"
              "24.\t12.\t 1992\t\tS Vertrieb\tBaum kaufen\n"
              " 1.\t 1.\t 1993\t09:00\tS Vertrieb\tNeujahr\n");
    const Result area = run({"list", "--area", "2", "--from", "1.1.1993"});
    EXPECT_EQ(area.exit, kExitOk) << area.err;
    EXPECT_EQ(area.out, " 1.\t 1.\t 1993\t09:00\tVertrieb\tNeujahr\n");
    EXPECT_EQ(run({"list", "--department", "3"}).out, "");
    EXPECT_EQ(run({"check"}).out, "ok\n");
}

// An import that takes no line fails; one that takes some succeeds and names
// the lines it passed over.
// Each line passed over is named with its number and the reason; the lines
// around it are still taken.
TEST_F(BookCommands, ImportNamesEveryLineItPassesOver) {
    struct Case {
        const char* line;
        const char* reason;  // empty: the line is taken
    };
    const Case cases[] = {
        {"2.3.1992 10:00 im Raster", ""},
        {"2.3.1992 10:02 neben dem Raster", "Uhrzeit ist ungültig oder liegt nicht im 5-Minuten"},
        {"2.3.1992 9.07 neben dem Raster", "Uhrzeit ist ungültig"},
        {"2.3.1992 25:00 nach Mitternacht", "Uhrzeit ist ungültig"},
        {"3.3.1992 10.5 Prozent mehr", ""},  // "10.5" is text, not a time of day
        {"4.3.1992 M\xC3\xBCller", ""},
        // The book is kept in the ASCII set by default, which has no euro sign.
        {"4.3.1992 Euro \xE2\x82\xAC", "im Zeichensatz der Termindatei (ASCII) nicht darstellbar"},
        {"4.3.1992 Pfeil \xE2\x86\x92 nicht", "ein Zeichen ist im Zeichensatz der Termindatei"},
        {"4.3.1992 Fragezeichen? bleibt", ""},
        {"kein Datum", "kein gültiges Datum"},
    };
    std::string file;
    for (const Case& c : cases) {
        file += std::string(c.line) + "\n";
    }
    const Result r = import(file);
    EXPECT_EQ(r.exit, kExitOk) << r.err;
    int taken = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const std::string prefix = "Zeile " + std::to_string(i + 1) + ": ";
        const std::size_t at = r.err.find(prefix);
        if (*cases[i].reason == 0) {
            EXPECT_EQ(at, std::string::npos) << r.err;
            ++taken;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << r.err;
        const std::string message = r.err.substr(at, r.err.find('\n', at) - at);
        EXPECT_NE(message.find(cases[i].reason), std::string::npos) << message;
        EXPECT_NE(message.find("übergangen"), std::string::npos) << message;
    }
    EXPECT_EQ(r.out, std::to_string(taken) + " Termine übernommen, " +
                         std::to_string(std::size(cases) - taken) + " übergangen.\n");
    const Result listed = run({"list"});
    EXPECT_EQ(listed.out.find("neben dem Raster"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("Prozent"), std::string::npos) << listed.out;
}

// A department or area that is not in the lists is refused before anything is stored.
TEST_F(BookCommands, AnImportForAnUnknownDepartmentOrAreaStoresNothing) {
    const struct {
        int department;
        int area;
        const char* message;
    } cases[] = {
        {7, 2,
         "kdwtool import: Abteilung 7 steht nicht in der Liste; es wurde nichts übernommen.\n"},
        {1, 9, "kdwtool import: Bereich 9 steht nicht in der Liste; es wurde nichts übernommen.\n"},
    };
    for (const auto& c : cases) {
        const Result r = import("2.3.1992 10:00 eins\n", c.department, c.area);
        EXPECT_EQ(r.exit, kExitFailure);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(run({"list"}).out, "");
}

// Without the backup the run's changes could not be taken back: nothing is stored.
TEST_F(BookCommands, AnImportWithoutItsBackupStoresNothing) {
    ASSERT_EQ(import("2.3.1992 10:00 eins\n").exit, kExitOk);
    std::filesystem::remove(dir.file("PLAN.TE~"));
    dir.makeDirectory("PLAN.TE~");  // the copy cannot be put in its place
    const Result r = import("3.3.1992 10:00 zwei\n");
    EXPECT_EQ(r.exit, kExitFailure);
    EXPECT_NE(r.err.find("PLAN.TE~ konnte nicht angelegt werden; es wurde nichts"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(run({"list"}).out, " 2.\t 3.\t 1992\t10:00\tS Vertrieb\teins\n");
    EXPECT_EQ(run({"check"}).out, "ok\n");
}

TEST_F(BookCommands, AnImportOfNothingFails) {
    const Result none = import("kein Datum\nauch keins\n");
    EXPECT_EQ(none.exit, kExitFailure);
    EXPECT_EQ(none.out, "0 Termine übernommen, 2 übergangen.\n");
    EXPECT_NE(none.err.find("Zeile 2: kein gültiges Datum"), std::string::npos) << none.err;
    EXPECT_EQ(import("\n").exit, kExitOk);  // nothing to take is no failure
}

TEST_F(BookCommands, SearchWithPatternAndCase) {
    import("2.3.1992 Meier anrufen\n3.3.1992 MEIER zahlt\n4.3.1992 Schulze\n");
    const Result folded = run({"search", "mei#r"});
    EXPECT_EQ(folded.exit, kExitOk);
    EXPECT_EQ(folded.out,
              " 2.\t 3.\t 1992\t\tS Vertrieb\tMeier anrufen\n"
              " 3.\t 3.\t 1992\t\tS Vertrieb\tMEIER zahlt\n");
    const Result exact = run({"search", "Meier", "--case"});
    EXPECT_EQ(exact.out, " 2.\t 3.\t 1992\t\tS Vertrieb\tMeier anrufen\n");
    EXPECT_EQ(run({"search"}).exit, kExitUsage);
}

TEST_F(BookCommands, CheckReportsDamageAndRebuildRepairsIt) {
    import("2.3.1992 10:00 eins\n3.3.1992 10:00 zwei\n");
    std::remove(dir.file("PLANBER.IDX").c_str());
    dir.write("PLANBER.IDX", "");
    const Result damaged = run({"check"});
    EXPECT_EQ(damaged.exit, kExitFailure);
    EXPECT_NE(damaged.out.find("PLANBER.IDX"), std::string::npos) << damaged.out;
    const Result rebuilt = run({"rebuild"});
    EXPECT_EQ(rebuilt.exit, kExitOk) << rebuilt.err;
    EXPECT_EQ(run({"check"}).out, "ok\n");
    EXPECT_EQ(run({"list"}).out,
              " 2.\t 3.\t 1992\t10:00\tS Vertrieb\teins\n"
              " 3.\t 3.\t 1992\t10:00\tS Vertrieb\tzwei\n");
}

TEST_F(BookCommands, PackAfterDeletion) {
    import("2.3.1992 10:00 eins\n3.3.1992 10:00 zwei\n");
    EXPECT_EQ(run({"pack"}).err, "Packen nicht erforderlich!\n");
    // Free record 1 as the planner would have, by hand: status -1 (end of the
    // chain), and a header that says so.
    std::string bytes = *dir.read("PLAN.TER");
    bytes.replace(136, 4, std::string(4, '\xFF'));
    bytes[appointments::kInUseMarkOffset] = 1;
    dir.write("PLAN.TER", bytes);
    const Result packed = run({"pack"});
    EXPECT_EQ(packed.exit, kExitOk) << packed.err;
    EXPECT_EQ(dir.read("PLAN.TER")->size(), 2 * 136u);
    EXPECT_EQ(run({"list"}).out, " 3.\t 3.\t 1992\t10:00\tS Vertrieb\tzwei\n");
    EXPECT_EQ(run({"check"}).out, "ok\n");
}

// While the planner runs, every command on the book says so, check too (the
// running planner's indexes are in its memory, so the disk shows no damage).
TEST_F(BookCommands, RefusesWhileThePlannerRuns) {
    import("2.3.1992 eins\n");
    platform::SingleInstanceLock planner;
    ASSERT_EQ(planner.acquire(dir.path()), platform::LockState::Acquired);
    std::remove(dir.file("PLANBER.IDX").c_str());
    for (const char* command : {"import", "list", "search", "check", "pack", "rebuild"}) {
        SCOPED_TRACE(command);
        const std::string name = command;
        Result r = name == "import"   ? import("3.3.1992 zwei\n")
                   : name == "search" ? run({"search", "eins"})
                                      : run({command});
        EXPECT_EQ(r.exit, kExitFailure);
        EXPECT_EQ(r.err.find("kdwtool: Der Planer läuft im Verzeichnis " + dir.path()), 0u)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A directory that is missing or read-only is named as such, never taken for
// the running planner.
TEST_F(BookCommands, TellsAMissingOrReadOnlyDirectory) {
    struct Case {
        std::string where;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("nonexistent"), "kdwtool: Das Verzeichnis " + dir.file("nonexistent") +
                                      " gibt es nicht. Bitte geben Sie mit --dir das "
                                      "Programmverzeichnis des Planers an.\n"},
        // sysfs refuses new files even to root.
        {"/sys",
         "kdwtool: Im Verzeichnis /sys darf nicht geschrieben werden (die Sperrdatei "
         ".kordavin.lock kann nicht angelegt werden). Bitte geben Sie das Verzeichnis "
         "zum Schreiben frei.\n"},
    };
    for (const Case& c : cases) {
        for (const char* command : {"list", "check", "pack"}) {
            const Result r = fixture::runTool(c.where, {"--dir", c.where, command}, files);
            EXPECT_EQ(r.exit, kExitFailure);
            EXPECT_EQ(r.err, c.message) << command;
        }
    }
}

// The last write of an import belongs to closing the book. When it fails, the
// command must not report success; the appointment is still there afterwards,
// because the unclean end makes the next open rebuild.
TEST_F(BookCommands, ImportWhoseCloseFailsIsNoSuccess) {
    const auto importWith = [](platform::FileSystem& through, const support::TempDir& where) {
        where.write("import.txt", "2.3.1992 10:00 eins\n");
        return fixture::runTool(where.path(), importArguments(where), through);
    };
    platform::FaultyFileSystem counting(files);
    support::TempDir sizing;
    writeLists(sizing);
    ASSERT_EQ(importWith(counting, sizing).exit, kExitOk);
    const int writes = counting.callCount(platform::FileCall::Write);
    ASSERT_GT(writes, 0);

    platform::FaultyFileSystem faulty(files);
    faulty.failCall(platform::FileCall::Write, writes, platform::kErrWrite, true);
    const Result failed = importWith(faulty, dir);
    EXPECT_TRUE(faulty.faultHit());
    EXPECT_EQ(failed.exit, kExitFailure) << failed.out;
    EXPECT_NE(failed.err.find("konnte nicht geschlossen werden"), std::string::npos) << failed.err;

    const Result listed = run({"list"});
    EXPECT_EQ(listed.exit, kExitOk) << listed.err;
    EXPECT_EQ(listed.out, " 2.\t 3.\t 1992\t10:00\tS Vertrieb\teins\n");
    EXPECT_EQ(run({"check"}).out, "ok\n");
}

// The character set is the planner's setting whatever the case of the settings
// file's name; texts stored by the other set would read wrongly in the planner.
TEST_F(BookCommands, ImportStoresTextsInTheSetOfTheSettingsFile) {
    for (const char* name : {"Kordavin.INI", "KORDAVIN.INI"}) {
        SCOPED_TRACE(name);
        support::TempDir where;
        where.write(name, "[Zeichensatz]\r\nZeichensatz=ANSI\r\n");
        writeLists(where);
        where.write("import.txt", "2.3.1992 M\xC3\xBCller\n");
        const Result r = fixture::runTool(where.path(), importArguments(where), files);
        ASSERT_EQ(r.exit, kExitOk) << r.err;
        const std::string record = where.read("PLAN.TER")->substr(136);
        EXPECT_NE(record.find("M\xFCller"), std::string::npos);
        EXPECT_EQ(record.find("M\x81ller"), std::string::npos);
    }
}

// A file that is not UTF-8 throughout is Windows-1252 throughout, as an office
// program saves it; the umlauts arrive either way, and a byte-order mark
// before UTF-8 costs no line.
TEST_F(BookCommands, ImportTakesAFileThatIsNotUtf8AsWindows1252) {
    const struct {
        const char* name;
        std::string file;
        std::string listed;
    } cases[] = {
        {"UTF-8",
         "2.3.1992 10:00 M\xC3\xBCller Stra\xC3\x9F"
         "e\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\tMüller Straße\n"},
        {"Windows-1252",
         "2.3.1992 10:00 M\xFCller Stra\xDF"
         "e\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\tMüller Straße\n"},
        {"UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF"
         "2.3.1992 10:00 M\xC3\xBCller Stra\xC3\x9F"
         "e\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\tMüller Straße\n"},
        // Decided once for the whole file: a line that would be UTF-8 on its
        // own is read as Windows-1252 too.
        {"Windows-1252 after a UTF-8 line",
         "3.3.1992 09:00 G\xC3\xBCnther\r\n"
         "2.3.1992 10:00 M\xFCller Stra\xDF"
         "e\r\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\tMüller Straße\n"
         " 3.\t 3.\t 1992\t09:00\tS Vertrieb\tGÃ¼nther\n"},
        // Neither an overlong form nor a surrogate is UTF-8.
        {"overlong slash",
         "2.3.1992 10:00 a\xC0\xAF"
         "b\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\taÀ¯b\n"},
        {"surrogate", "2.3.1992 10:00 \xED\xA0\x80\n",
         " 2.\t 3.\t 1992\t10:00\tS Vertrieb\tí\xC2\xA0€\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempDir where;
        where.write("Kordavin.INI", "[Zeichensatz]\r\nZeichensatz=ANSI\r\n");
        writeLists(where);
        where.write("import.txt", c.file);
        const Result r = fixture::runTool(where.path(), importArguments(where), files);
        EXPECT_EQ(r.exit, kExitOk) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(fixture::runTool(where.path(), {"--dir", where.path(), "list"}, files).out,
                  c.listed);
    }
}

TEST_F(BookCommands, UsageErrors) {
    EXPECT_EQ(run({"list", "--department", "1", "--area", "2"}).exit, kExitUsage);
    EXPECT_EQ(run({"list", "--from", "kein Datum"}).exit, kExitUsage);
    EXPECT_EQ(run({"import", "datei.txt", "--area", "2"}).exit, kExitUsage);
    EXPECT_EQ(run({"check", "zuviel"}).exit, kExitUsage);
    EXPECT_EQ(run({"list", "--help"}).exit, kExitOk);
}

}  // namespace
}  // namespace tool
