// The string table: one text per number, given as ANSI and cut on request.

#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/charset.h"

namespace {

TEST(StringTable, NoNumberIsUsedTwice) {
    std::map<int, std::string_view> seen;
    for (const auto& entry : resources::stringEntries()) {
        // emplace leaves the first entry in place when the number is taken, and `at` then points
        // at that earlier one, so the failure message can show both texts that share the number.
        const auto [at, fresh] = seen.emplace(entry.id, entry.text);
        EXPECT_TRUE(fresh) << "string " << entry.id << " is both \"" << at->second << "\" and \""
                           << entry.text << "\"";
    }
}

TEST(StringTable, GivesAnsiTextsCutToTheLengthAsked) {
    EXPECT_EQ(resources::loadString(3), platform::ansi("Zuviele Dateien geöffnet"));
    EXPECT_EQ(resources::loadString(3, 7), "Zuviele");
    // A length of 0 gives an empty text and does not stand for "no limit"; the 7 above is exactly
    // the length of "Zuviele".
    EXPECT_EQ(resources::loadString(3, 0), "");
    EXPECT_EQ(resources::loadString(1103),
              platform::ansi("Packen abgebrochen - die Termindatei ist unverändert."));
    EXPECT_EQ(resources::loadString(18), "");  // no such string
}

TEST(StringTable, PutsTheValueInTheFirstPlaceholderOnly) {
    struct Case {
        int id;
        std::string_view value;
        std::string_view expected;  // UTF-8
    };
    const Case cases[] = {
        {24, "D_KAL.DK3", "Datei D_KAL.DK3 nicht gefunden!"},
        {60, "45", "Gewünschte Dauer nicht möglich (max. 45 min.)!"},
        {61, "45", "Gewünschter Termin ist belegt!"},  // no placeholder
        {24, "a%sb", "Datei a%sb nicht gefunden!"},    // the value is not read again
        {18, "x", ""},                                 // no such string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The table gives ANSI while the cases are written in UTF-8, so the expected text is
        // converted before the comparison; otherwise the ö in case 60 would differ in its bytes.
        EXPECT_EQ(resources::loadStringWith(c.id, c.value), platform::ansi(c.expected));
    }
}

}  // namespace
