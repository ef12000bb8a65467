// The help-file reader: parsing, finding topics and keywords, the index, loading.

#include <gtest/gtest.h>

#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/help_file.h"
#include "platform/posix_file_system.h"
#include "support/temp_dir.h"

namespace {

using platform::ansi;
using platform::HelpFile;

// Line ends are mixed on purpose: the last topic uses CR LF and has blanks around its title, the
// topics before it use LF alone. The text is UTF-8, while the parsed texts are expected in ANSI.
constexpr std::string_view kSample =
    "# ein Kommentar vor dem ersten Thema\n"
    "\n"
    "@topic 0 Inhalt\n"
    "Willkommen.\n"
    "@topic 104 Packen\n"
    "@keywords Packen; Termindatei verkleinern\n"
    "Schreibt die Datei\n"
    "neu.\n"
    "\n"
    "- erster Punkt\n"
    "- zweiter Punkt,\n"
    "  fortgesetzt\n"
    "@see 0 104\n"
    "@topic 140   Abteilungen und Bereiche  \r\n"
    "@keywords Abteilung; Übersicht\r\n"
    "Änderungen gelten sofort.\r\n";

TEST(HelpFileParse, TopicsKeywordsParagraphsAndReferences) {
    platform::HelpFileError error;
    const auto file = HelpFile::parse(kSample, &error);
    ASSERT_TRUE(file.has_value()) << "line " << error.line;
    ASSERT_EQ(file->topics().size(), 3u);

    const auto* pack = file->topic(104);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->title, "Packen");
    // Keywords are split at the semicolon, and the blank after it is dropped.
    EXPECT_EQ(pack->keywords, (std::vector<std::string>{"Packen", "Termindatei verkleinern"}));
    // Consecutive lines are joined with one blank into a paragraph. An empty line or a leading "-
    // " starts a new one, and the indented line continues the second list item.
    EXPECT_EQ(pack->paragraphs,
              (std::vector<std::string>{"Schreibt die Datei neu.", "- erster Punkt",
                                        "- zweiter Punkt, fortgesetzt"}));
    // A topic may refer to itself, as 104 does here.
    EXPECT_EQ(pack->seeAlso, (std::vector<int>{0, 104}));

    const auto* departments = file->topic(140);
    ASSERT_NE(departments, nullptr);
    EXPECT_EQ(departments->title, "Abteilungen und Bereiche") << "blanks and CR are not trimmed";
    // The literal is split after \xDC because a hex escape takes in every hex digit that follows;
    // the b and e of the next word would become part of it.
    EXPECT_EQ(departments->keywords.at(1),
              "\xDC"
              "bersicht")
        << "texts are not ANSI";
    EXPECT_EQ(departments->paragraphs.at(0), ansi("Änderungen gelten sofort."));
    EXPECT_EQ(file->topic(105), nullptr);
}

// A malformed text with the complete error it must produce, so that the line and the topic numbers
// are checked along with the kind of fault.
struct BadCase {
    const char* name;
    const char* text;
    platform::HelpFileError error;
};
using platform::HelpFileFault;
const BadCase kBadFiles[] = {
    {"text before the first topic",
     "# ok\nLoser Text\n@topic 1 A\n",
     {HelpFileFault::TextBeforeFirstTopic, 2}},
    {"a topic without a number", "@topic Packen\n", {HelpFileFault::BadContext, 1}},
    {"a negative number", "@topic -4 Minus\n", {HelpFileFault::BadContext, 1}},
    {"a number glued to the title", "@topic 104Packen\n", {HelpFileFault::BadContext, 1}},
    {"a number beyond 16 bits", "@topic 99999999999 Gross\n", {HelpFileFault::BadContext, 1}},
    {"a number used twice",
     "@topic 104 A\n@topic 104 B\n",
     {HelpFileFault::DuplicateContext, 2, 104}},
    {"a topic without a title", "@topic 104   \n", {HelpFileFault::NoTitle, 1}},
    {"an empty keyword", "@topic 104 A\n@keywords a;;b\n", {HelpFileFault::EmptyKeyword, 2}},
    {"a reference that is no number", "@topic 104 A\n@see 0 x\n", {HelpFileFault::BadReference, 2}},
    {"an unknown tag", "@topic 104 A\n@bild logo.bmp\n", {HelpFileFault::UnknownTag, 2}},
    {"a reference to a missing topic",
     "@topic 104 A\n@see 105\n",
     {HelpFileFault::MissingTarget, 0, 104, 105}},
};

TEST(HelpFileParse, MalformedFilesFailWithTheirLine) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        platform::HelpFileError error;
        EXPECT_FALSE(HelpFile::parse(c.text, &error).has_value());
        EXPECT_EQ(error, c.error);
    }
    platform::HelpFileError error;
    // The length is given because a string built from the bare literal would end at the NUL. It is
    // 13 characters for the first line and 10 for the second, NUL and line end included.
    const std::string withNul("@topic 104 A\nText\0mehr\n", 23);
    EXPECT_FALSE(HelpFile::parse(withNul, &error).has_value());
    EXPECT_EQ(error, (platform::HelpFileError{HelpFileFault::NulCharacter, 2}));
}

// Titles are searched as well as keywords. Prefixes count only when nothing matches in full:
// "kalender" finds 141 by its keyword and leaves out 142, whose title merely begins with it, while
// "Kalenderf" matches nothing in full and so reaches 141 through its title.
TEST(HelpFileFind, KeywordsIgnoreCaseAndFallBackToPrefixes) {
    const auto file = HelpFile::parse(
        "@topic 141 Kalenderfenster\n@keywords Kalender\n"
        "@topic 142 Kalender ändern\n@keywords Feiertage\n"
        "@topic 129 Feiertage...\n@keywords feiertage; Ostern\n");
    ASSERT_TRUE(file.has_value());
    // Keeps the order findKeyword returns, so the checks cover it too: 142 comes before 129
    // because it stands first in the file.
    auto contexts = [&](std::string_view keyword) {
        std::vector<int> found;
        for (const auto* topic : file->findKeyword(keyword)) {
            found.push_back(topic->context);
        }
        return found;
    };
    EXPECT_EQ(contexts("kalender"), std::vector<int>{141}) << "an exact keyword comes alone";
    EXPECT_EQ(contexts(ansi("KALENDER ÄNDERN")), std::vector<int>{142});
    EXPECT_EQ(contexts("FEIERTAGE"), (std::vector<int>{142, 129}));
    EXPECT_EQ(contexts("Kalenderf"), std::vector<int>{141});
    EXPECT_EQ(contexts("Oste"), std::vector<int>{129});
    EXPECT_TRUE(contexts("Pfingsten").empty());
    // The empty string is a prefix of every entry, yet it must find nothing.
    EXPECT_TRUE(contexts("").empty());
}

// Entries that differ only in case and lead to the same topic are merged, as "Bereich..." and its
// keyword are. A keyword shared by several topics gets the topic's title in brackets, without the
// trailing dots. Ü sorts as U, which puts "Überlappend" between "Symbol" and "Urlaub".
TEST(HelpFileFind, TheIndexListsTitlesAndKeywordsSoThatNoTwoEntriesReadAlike) {
    using Entries = std::vector<platform::HelpIndexEntry>;
    struct Case {
        const char* name;
        std::string text;  // UTF-8
        Entries expected;
    };
    // In the last case "ics" can drop "(iCalendar)" because Exportieren and Importieren already
    // differ. For "Termine" both topics would shorten to Importieren, so there the bracketed tails
    // stay.
    const Case cases[] = {
        {"alphabetical, umlauts at their base letter, without contents and help on help",
         "@topic 0 Inhalt\n@topic 1 Hilfe zur Hilfe\n"
         "@topic 24337 Überlappend\n"
         "@topic 102 Bereich...\n@keywords bereich...; Symbol\n"
         "@topic 128 Wochenende...\n@keywords Urlaub\n",
         Entries{
             {"Bereich...", 102},
             {"Symbol", 102},
             {ansi("Überlappend"), 24337},
             {"Urlaub", 128},
             {"Wochenende...", 128},
         }},
        // "Datum ändern" leads to two topics and "Einfügen" to a topic of that
        // title and to another topic; "Symbol" and "Kalender" lead to one topic each.
        {"a keyword of several topics names its topic, a topic's own title needs no name",
         "@topic 108 Datum ändern...\n@keywords Datum ändern; Symbol\n"
         "@topic 52 Kalenderblatt\n@keywords datum ändern; Kalender; kalender\n"
         "@topic 136 Einfügen\n"
         "@topic 607 Dauer anpassen\n@keywords Einfügen\n",
         Entries{
             {ansi("Datum ändern (Datum ändern)"), 108},
             {ansi("datum ändern (Kalenderblatt)"), 52},
             {ansi("Datum ändern..."), 108},
             {"Dauer anpassen", 607},
             {ansi("Einfügen"), 136},
             {ansi("Einfügen (Dauer anpassen)"), 607},
             {"Kalender", 52},
             {"Kalenderblatt", 52},
             {"Symbol", 108},
         }},
        {"a bracketed tail of a title is left out of the name unless it tells the topics apart",
         "@topic 160 Exportieren (iCalendar)...\n@keywords ics\n"
         "@topic 161 Importieren (iCalendar)...\n@keywords ics; Termine\n"
         "@topic 162 Importieren (CSV)\n@keywords Termine\n",
         Entries{
             {"Exportieren (iCalendar)...", 160},
             {"ics (Exportieren)", 160},
             {"ics (Importieren)", 161},
             {"Importieren (CSV)", 162},
             {"Importieren (iCalendar)...", 161},
             {"Termine (Importieren (CSV))", 162},
             {"Termine (Importieren (iCalendar))", 161},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = HelpFile::parse(c.text);
        ASSERT_TRUE(file.has_value());
        // Compares the whole list, so a wrong order or an extra entry fails as surely as a missing
        // one.
        EXPECT_EQ(file->index(), c.expected);
    }
}

TEST(HelpFileLoad, ReadsFromTheFileLayerAndReportsItsFailures) {
    support::TempDir dir;
    platform::PosixFileSystem disk;
    // One error object serves all the loads, so each failing load has to replace what an earlier
    // one left in it.
    platform::HelpFileError error;
    EXPECT_FALSE(HelpFile::load(disk, dir.file("Kordavin.HLP"), &error).has_value());
    EXPECT_EQ(error, platform::HelpFileError{HelpFileFault::NotFound});

    dir.write("Kordavin.HLP", "@topic 104 Packen\nText\n");
    const auto file = HelpFile::load(disk, dir.file("Kordavin.HLP"), &error);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->topic(104), nullptr);

    platform::FaultyFileSystem faulty(disk);
    faulty.failCall(platform::FileCall::Read, 1, platform::kErrRead);
    EXPECT_FALSE(HelpFile::load(faulty, dir.file("Kordavin.HLP"), &error).has_value());
    // For a read failure the third value carries the file layer's code, where parse errors put a
    // topic number.
    EXPECT_EQ(error, (platform::HelpFileError{HelpFileFault::Unreadable, 0, platform::kErrRead}));

    // One byte over the limit. The content is a single long comment line, so the error is about
    // the size and not about the text.
    dir.write("Kordavin.HLP", std::string(platform::kMaxHelpFileSize + 1, '#'));
    EXPECT_FALSE(HelpFile::load(disk, dir.file("Kordavin.HLP"), &error).has_value());
    EXPECT_EQ(error, platform::HelpFileError{HelpFileFault::TooLarge});
}

}  // namespace
