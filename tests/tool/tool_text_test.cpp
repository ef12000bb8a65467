// kdwtool's texts: the string table's UTF-8 entries filled with UTF-8 values, so
// that what the terminal shows is what the ANSI path showed, and an argument
// with a character outside Windows-1252 arrives whole.

#include "tool/tool_text.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "calendar/calendar_file.h"
#include "platform/charset.h"
#include "platform/posix_file_system.h"
#include "resources/string_table.h"
#include "support/fake_services.h"
#include "support/temp_dir.h"
#include "tool/tool_fixture.h"

namespace {

static_assert(!std::is_constructible_v<tool::TextValue, char>);
static_assert(!std::is_constructible_v<tool::TextValue, bool>);

TEST(ToolText, FillsThePlaceholdersInOrder) {
    using tool::toolText;
    EXPECT_EQ(toolText(4872, {"--p1", "x", -32768, 32767}),
              "ungültiger Wert für --p1: x (erlaubt -32768 bis 32767)");
    EXPECT_EQ(toolText(4611, {std::size_t{3}}), "3 Termine exportiert");
    // A value outside Windows-1252 stays whole.
    EXPECT_EQ(toolText(24, {"/tmp/Łódź €.DK3"}), "Datei /tmp/Łódź €.DK3 nicht gefunden!");
    // A value is put in as it is, not searched for placeholders again.
    EXPECT_EQ(toolText(4830, {"%s", "%d"}), "kdwtool %s: %d");
    EXPECT_EQ(toolText(4961, {"1. 2. 2025 Visite", toolText(60, {45})}),
              "Konflikt: 1. 2. 2025 Visite: Gewünschte Dauer nicht möglich (max. 45 min.)! - "
              "übergangen");
    // A placeholder without a value stays; a value without a placeholder is left out.
    EXPECT_EQ(toolText(4830, {"rule"}), "kdwtool rule: %s");
    EXPECT_EQ(toolText(4831, {"BIS", "mehr"}), "BIS fehlt");
    EXPECT_EQ(toolText(61, {"45"}), "Gewünschter Termin ist belegt!");
    EXPECT_EQ(toolText(18, {"x"}), "");  // no such string
}

// Without values, every entry reads as the ANSI path gave it to the terminal:
// the program's own texts and kdwtool's are the same bytes either way.
TEST(ToolText, EveryEntryIsWhatTheAnsiPathGave) {
    for (const auto& entry : resources::stringEntries()) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(tool::toolText(entry.id), platform::ansiToUtf8(resources::loadString(entry.id)));
        EXPECT_EQ(tool::toolText(entry.id), entry.text);
    }
}

// File names as the user typed them, in messages that come from the string
// table, through the whole program.
TEST(ToolText, FileNamesOutsideWindows1252ReachTheTerminalWhole) {
    support::TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"calendar not found",
         {"--calendar", dir.file("Łódź.DK3"), "easter", "2026"},
         "Datei " + dir.file("Łódź.DK3") + " nicht gefunden!\n"},
        {"not a calendar file",
         {"--calendar", dir.file("Łódź kaputt.DK3"), "easter", "2026"},
         "Ungültige Kalender-Definitionsdatei (" + dir.file("Łódź kaputt.DK3") + ")!\n"},
        {"the planner's calendar no calendar file",
         {"--dir", dir.file("Łódź"), "easter", "2026"},
         "Ungültige Kalender-Definitionsdatei (" + dir.file("Łódź") + "/D_KAL.DK3)!\n"},
        {"iCalendar file not found",
         {"import", dir.file("Łódź €.ics"), "--department", "0", "--area", "0"},
         "kdwtool: Die Datei kann nicht gelesen werden: " + dir.file("Łódź €.ics") + "\n"},
        {"text file not found",
         {"import", dir.file("Łódź.txt"), "--department", "0", "--area", "0"},
         "kdwtool: " + dir.file("Łódź.txt") + " kann nicht gelesen werden.\n"},
    };
    dir.write("Łódź kaputt.DK3", "kein Kalender");
    dir.write("Łódź/D_KAL.DK3", "kein Kalender");
    platform::PosixFileSystem files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fixture::ToolRun r = fixture::runTool(dir.path(), c.args, files);
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// A damaged calendar is told by the planner's own message box, which kdwtool's
// terminal services print: the path arrives as it is spelt, umlauts and all.
TEST(ToolText, ThePlannersMessageNamesAPathWithAnUmlautRight) {
    support::TempDir dir;
    const support::FakeServices clock;
    const std::vector<std::uint8_t> whole = calendar::encodeCalendar(calendar::Calendar(clock));
    dir.write("Büro/D_KAL.DK3", std::string(whole.begin(), whole.end() - 1));
    platform::PosixFileSystem files;
    const fixture::ToolRun r =
        fixture::runTool(dir.path(), {"--dir", dir.file("Büro"), "easter", "2026"}, files);
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("Datei " + dir.file("Büro") + "/D_KAL.DK3 ungültig!\n"), std::string::npos)
        << r.err;
}

}  // namespace
