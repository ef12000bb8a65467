/*
 * Checks the texts that setup hands to a Linux desktop: the XDG directories, the quoted program
 * path, the menu entry, the MIME package and the merged list of default applications. The
 * functions under test turn strings into strings, so most expected results stand here as literals.
 * The exception is the validator test, which writes the entries to a file and runs the desktop's
 * own tool on it. A path that cannot be put into an entry gives an empty text.
 */
#include "setup/desktop_integration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(XdgDirectories, AnAbsoluteValueWinsAndAnythingElseFallsBackToTheHome) {
    EXPECT_EQ(setup::xdgDirectories("/home/u", "", "").dataHome, "/home/u/.local/share");
    // The slash at the end of the home directory must not be doubled in the result.
    EXPECT_EQ(setup::xdgDirectories("/home/u/", "", "").configHome, "/home/u/.config");
    EXPECT_EQ(setup::xdgDirectories("/home/u", "/data", "/conf").dataHome, "/data");
    EXPECT_EQ(setup::xdgDirectories("/home/u", "/data", "/conf").configHome, "/conf");
    // A relative value is treated as if the variable were not set, which is what the XDG base
    // directory rules ask for.
    EXPECT_EQ(setup::xdgDirectories("/home/u", "relative", "x").dataHome, "/home/u/.local/share");
}

struct QuoteCase {
    const char* name;
    const char* path;
    const char* quoted;  // as it stands in the file
};

TEST(ExecArgument, QuotesWhatTheDesktopWouldReadAsSyntax) {
    // Two layers of escaping add up. Quoting for Exec puts a backslash before a dollar, a backtick
    // or a backslash, and the rule for strings in the entry file then doubles each backslash. So
    // one backslash becomes two and then four, and a dollar ends up behind two. A percent sign is
    // doubled because a single one would start a field code such as %f.
    const QuoteCase cases[] = {
        {"plain", "/opt/kd/kdw", R"("/opt/kd/kdw")"},
        {"blanks", "/home/u/Meine Programme/kdw", R"("/home/u/Meine Programme/kdw")"},
        {"a double quote", R"(/a"b/kdw)", R"("/a\\"b/kdw")"},
        {"a dollar and a backtick", "/a$HOME`x`/kdw", R"("/a\\$HOME\\`x\\`/kdw")"},
        {"a backslash", R"(/a\b/kdw)", R"("/a\\\\b/kdw")"},
        {"a percent sign", "/100%/kdw", R"("/100%%/kdw")"},
    };
    for (const QuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(setup::execArgument(c.path), c.quoted);
    }
    // A line break would end the Exec line in the middle of the path, so the answer is an empty
    // text.
    EXPECT_EQ(setup::execArgument("/a\nb"), "");
}

TEST(DesktopEntry, NamesThePlannerItsIconAndOnRequestTheFileType) {
    const std::string entry = setup::desktopEntry("/home/u/KORDAVIN", false);
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
    // The newline in front ties the match to the start of a line; without it "Name=" could also be
    // found inside "GenericName=".
    EXPECT_NE(entry.find("\nName=Kordavin\n"), std::string::npos);
    // %f stays outside the quotes, because the desktop replaces it with the file to open.
    EXPECT_NE(entry.find("\nExec=\"/home/u/KORDAVIN/kdw\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=/home/u/KORDAVIN/kordavin.svg\n"), std::string::npos);
    EXPECT_EQ(entry.find("MimeType"), std::string::npos);
    EXPECT_NE(setup::desktopEntry("/home/u/KORDAVIN", true)
                  .find("\nMimeType=application/x-kordavin-ter;\n"),
              std::string::npos);
    // A tab in the directory empties the whole entry and not just its Exec line.
    EXPECT_EQ(setup::desktopEntry("/home/u/a\tb", false), "");
}

TEST(DesktopEntry, CarriesTheMenusGermanWords) {
    const std::string entry = setup::desktopEntry("/home/u/KORDAVIN", false);
    for (const char* line :
         {"\nGenericName=Terminplaner\n",
          "\nComment=Termine nach Abteilung und Bereich planen, mit ewigem Kalender\n",
          "\nKeywords=Termine;Kalender;Planer;\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    }
}

TEST(MimePackage, DescribesTheAppointmentFilesInEnglishAndGerman) {
    EXPECT_EQ(setup::mimePackage(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-kordavin-ter\">\n"
              "    <comment>Kordavin appointment file</comment>\n"
              "    <comment xml:lang=\"de\">Kordavin-Termindatei</comment>\n"
              "    <generic-icon name=\"x-office-calendar\"/>\n"
              "    <glob pattern=\"*.ter\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
}

// The desktop's own checker reads the entries as the menus will.
TEST(DesktopEntry, PassesTheDesktopsValidatorForAwkwardDirectories) {
    support::TempDir temp;
    for (const char* directory : {"/home/u/KORDAVIN", "/home/u/Meine Termine",
                                  R"(/home/u/a"b$c`d\e%f)", "/home/u/Straße; mit Ä"}) {
        SCOPED_TRACE(directory);
        const std::string path = temp.file("kordavin.desktop");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the validator reads it.
        std::ofstream(path, std::ios::binary) << setup::desktopEntry(directory, true);
        const std::string command =
            "desktop-file-validate '" + path + "' > '" + temp.file("out.txt") + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << temp.read("out.txt").value_or("");
        // The tool can end with 0 and still print warnings, so its output must be empty as well;
        // "?" makes a missing output file fail.
        EXPECT_EQ(temp.read("out.txt").value_or("?"), "");
    }
}

struct MergeCase {
    const char* name;
    const char* before;
    const char* after;
};

TEST(MergeMimeApps, SetsThePlannerAndKeepsEveryOtherLine) {
    // The default is a single application and is replaced, while the added associations are a
    // list: "other;kordavin" becomes "kordavin;other", with the planner moved to the front and not
    // entered twice. A new line goes at the end of its section, before the blank line, and a
    // missing section is added at the end of the file.
    const MergeCase cases[] = {
        {"no file yet", "",
         "[Default Applications]\napplication/x-kordavin-ter=kordavin.desktop\n\n"
         "[Added Associations]\napplication/x-kordavin-ter=kordavin.desktop;\n"},
        {"other types stay, and a comment",
         "# mine\n[Default Applications]\ntext/html=firefox.desktop\n",
         "# mine\n[Default Applications]\ntext/html=firefox.desktop\n"
         "application/x-kordavin-ter=kordavin.desktop\n\n"
         "[Added Associations]\napplication/x-kordavin-ter=kordavin.desktop;\n"},
        {"an older default is replaced, other applications stay added",
         "[Added Associations]\napplication/x-kordavin-ter=other.desktop;kordavin.desktop;\n\n"
         "[Default Applications]\napplication/x-kordavin-ter=other.desktop\n"
         "image/png=gimp.desktop\n",
         "[Added Associations]\napplication/x-kordavin-ter=kordavin.desktop;other.desktop;\n\n"
         "[Default Applications]\napplication/x-kordavin-ter=kordavin.desktop\n"
         "image/png=gimp.desktop\n"},
        {"a section that follows is not searched",
         "[Default Applications]\n\n[Removed Associations]\napplication/x-kordavin-ter=x;\n",
         "[Default Applications]\napplication/x-kordavin-ter=kordavin.desktop\n\n"
         "[Removed Associations]\napplication/x-kordavin-ter=x;\n\n"
         "[Added Associations]\napplication/x-kordavin-ter=kordavin.desktop;\n"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string merged = setup::mergeMimeApps(c.before);
        EXPECT_EQ(merged, c.after);
        EXPECT_EQ(setup::mergeMimeApps(merged), merged);  // a second run changes nothing
    }
}

}  // namespace
