// The help file: its reader, and the shipped Kordavin.HLP, which must have a topic
// for every context number and keyword the program asks the viewer for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "appointments/conflict_dialog.h"
#include "appointments/free_slot_dialog.h"
#include "master_data/item_chooser_dialog.h"
#include "platform/charset.h"
#include "platform/faulty_file_system.h"
#include "platform/help_file.h"
#include "platform/posix_file_system.h"
#include "resources/menu_table.h"
#include "shell/about_dialog.h"
#include "shell/context_help_mode.h"
#include "support/temp_dir.h"
#include "ui/calendar/calculation_window.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/date_dialog.h"
#include "ui/calendar/holiday_list_dialog.h"
#include "ui/calendar/holiday_rule_dialog.h"
#include "ui/calendar/information_window.h"
#include "ui/calendar/name_list_dialog.h"
#include "ui/calendar/weekend_dialog.h"

namespace {

using platform::ansi;
using platform::HelpFile;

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
    std::string error;
    const auto file = HelpFile::parse(kSample, &error);
    ASSERT_TRUE(file.has_value()) << error;
    ASSERT_EQ(file->topics().size(), 3u);

    const auto* pack = file->topic(104);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->title, "Packen");
    EXPECT_EQ(pack->keywords, (std::vector<std::string>{"Packen", "Termindatei verkleinern"}));
    EXPECT_EQ(pack->paragraphs,
              (std::vector<std::string>{"Schreibt die Datei neu.", "- erster Punkt",
                                        "- zweiter Punkt, fortgesetzt"}));
    EXPECT_EQ(pack->seeAlso, (std::vector<int>{0, 104}));

    const auto* departments = file->topic(140);
    ASSERT_NE(departments, nullptr);
    EXPECT_EQ(departments->title, "Abteilungen und Bereiche") << "blanks and CR are not trimmed";
    EXPECT_EQ(departments->keywords.at(1),
              "\xDC"
              "bersicht")
        << "texts are not ANSI";
    EXPECT_EQ(departments->paragraphs.at(0), ansi("Änderungen gelten sofort."));
    EXPECT_EQ(file->topic(105), nullptr);
}

struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};
const BadCase kBadFiles[] = {
    {"text before the first topic", "# ok\nLoser Text\n@topic 1 A\n",
     "Hilfedatei fehlerhaft (Zeile 2): Text vor dem ersten Thema"},
    {"a topic without a number", "@topic Packen\n",
     "Hilfedatei fehlerhaft (Zeile 1): Kontextnummer fehlt oder ist ungültig"},
    {"a negative number", "@topic -4 Minus\n",
     "Hilfedatei fehlerhaft (Zeile 1): Kontextnummer fehlt oder ist ungültig"},
    {"a number glued to the title", "@topic 104Packen\n",
     "Hilfedatei fehlerhaft (Zeile 1): Kontextnummer fehlt oder ist ungültig"},
    {"a number beyond 16 bits", "@topic 99999999999 Gross\n",
     "Hilfedatei fehlerhaft (Zeile 1): Kontextnummer fehlt oder ist ungültig"},
    {"a number used twice", "@topic 104 A\n@topic 104 B\n",
     "Hilfedatei fehlerhaft (Zeile 2): Kontextnummer 104 doppelt"},
    {"a topic without a title", "@topic 104   \n", "Hilfedatei fehlerhaft (Zeile 1): Titel fehlt"},
    {"an empty keyword", "@topic 104 A\n@keywords a;;b\n",
     "Hilfedatei fehlerhaft (Zeile 2): leeres Stichwort"},
    {"a reference that is no number", "@topic 104 A\n@see 0 x\n",
     "Hilfedatei fehlerhaft (Zeile 2): Verweis ist keine Kontextnummer"},
    {"an unknown tag", "@topic 104 A\n@bild logo.bmp\n",
     "Hilfedatei fehlerhaft (Zeile 2): unbekannte Angabe"},
    {"a reference to a missing topic", "@topic 104 A\n@see 105\n",
     "Hilfedatei fehlerhaft: Thema 104 verweist auf das fehlende Thema 105"},
};

TEST(HelpFileParse, MalformedFilesFailWithTheirLine) {
    for (const auto& c : kBadFiles) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(HelpFile::parse(c.text, &error).has_value());
        EXPECT_EQ(platform::ansiToUtf8(error), c.error);
    }
    std::string error;
    const std::string withNul("@topic 104 A\nText\0mehr\n", 23);
    EXPECT_FALSE(HelpFile::parse(withNul, &error).has_value());
    EXPECT_EQ(error, "Hilfedatei fehlerhaft (Zeile 2): Nullzeichen im Text");
}

TEST(HelpFileFind, KeywordsIgnoreCaseAndFallBackToPrefixes) {
    const auto file = HelpFile::parse(
        "@topic 141 Kalenderfenster\n@keywords Kalender\n"
        "@topic 142 Kalender ändern\n@keywords Feiertage\n"
        "@topic 129 Feiertage...\n@keywords feiertage; Ostern\n");
    ASSERT_TRUE(file.has_value());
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
    EXPECT_TRUE(contexts("").empty());
}

TEST(HelpFileFind, TheIndexIsAlphabeticalWithUmlautsAtTheirBaseLetter) {
    const auto file = HelpFile::parse(
        "@topic 0 Inhalt\n@topic 1 Hilfe zur Hilfe\n"
        "@topic 24337 Überlappend\n"
        "@topic 102 Bereich...\n@keywords bereich...; Symbol\n"
        "@topic 128 Wochenende...\n@keywords Urlaub\n");
    ASSERT_TRUE(file.has_value());
    const std::vector<platform::HelpIndexEntry> expected = {
        {"Bereich...", 102}, {"Symbol", 102},        {ansi("Überlappend"), 24337},
        {"Urlaub", 128},     {"Wochenende...", 128},
    };
    EXPECT_EQ(file->index(), expected);
}

TEST(HelpFileLoad, ReadsFromTheFileLayerAndReportsItsFailures) {
    support::TempDir dir;
    platform::PosixFileSystem disk;
    std::string error;
    EXPECT_FALSE(HelpFile::load(disk, dir.file("Kordavin.HLP"), &error).has_value());
    EXPECT_EQ(error, "Hilfedatei nicht gefunden");

    dir.write("Kordavin.HLP", "@topic 104 Packen\nText\n");
    const auto file = HelpFile::load(disk, dir.file("Kordavin.HLP"), &error);
    ASSERT_TRUE(file.has_value()) << error;
    EXPECT_NE(file->topic(104), nullptr);

    platform::FaultyFileSystem faulty(disk);
    faulty.failCall(platform::FileCall::Read, 1, platform::kErrRead);
    EXPECT_FALSE(HelpFile::load(faulty, dir.file("Kordavin.HLP"), &error).has_value());
    EXPECT_EQ(error, "Hilfedatei nicht lesbar (Fehler 100)");

    dir.write("Kordavin.HLP", std::string(platform::kMaxHelpFileSize + 1, '#'));
    EXPECT_FALSE(HelpFile::load(disk, dir.file("Kordavin.HLP"), &error).has_value());
    EXPECT_EQ(platform::ansiToUtf8(error), "Hilfedatei zu groß");
}

// The shipped help text, joined from its sources as the build does.
std::string shippedHelpText() {
    const auto directory =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "src" / "resources" / "help";
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".txt") {
            sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    std::string text;
    for (const auto& source : sources) {
        std::ifstream in(source, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        text += content.str();
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
    }
    return text;
}

// The windows and dialogs whose help button or context help names them.
const int kWindowAndDialogContexts[] = {50,  51,  52,  53,  54,  500, 501, 502,
                                        503, 504, 505, 506, 507, 508, 509, 510};

TEST(ShippedHelpFile, HasATopicForEveryContextTheProgramAsksFor) {
    std::string error;
    const auto file = HelpFile::parse(shippedHelpText(), &error);
    ASSERT_TRUE(file.has_value()) << error;

    std::vector<int> wanted = {
        platform::kHelpContentsContext, platform::kHelpOnHelpContext, 10, 11, 12, 13, 14};
    for (const auto& item : resources::planMenu()) {
        if (item.kind == platform::MenuEntry::Command && shell::commandHasTopic(item.id)) {
            wanted.push_back(item.id);
        }
    }
    wanted.insert(wanted.end(), std::begin(kWindowAndDialogContexts),
                  std::end(kWindowAndDialogContexts));
    for (int context : wanted) {
        SCOPED_TRACE(context);
        const auto* topic = file->topic(context);
        ASSERT_NE(topic, nullptr);
        EXPECT_FALSE(topic->paragraphs.empty()) << "the topic has no text";
    }
}

TEST(ShippedHelpFile, EveryFormWithAHelpContextHasATopic) {
    namespace cf = ui;
    const platform::FormTemplate* forms[] = {
        &appointments::termselForm(), &appointments::zeitselForm(), &appointments::conflictForm(),
        &cf::gridWindowForm(),        &cf::infoWindowForm(),        &cf::calcWindowForm(),
        &cf::dateDialogForm(),        &cf::weekdayNamesForm(),      &cf::monthNamesForm(),
        &cf::weekendForm(),           &cf::holidaysForm(),          &cf::ruleKindForm(),
        &cf::adventRuleForm(),        &cf::easterRuleForm(),        &cf::dateRuleForm(),
        &cf::weekdayRuleForm(),       &cf::leapDayRuleForm(),       &master_data::abtselForm(),
        &master_data::berselForm(),   &shell::aboutForm(),
    };
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    for (const auto* form : forms) {
        SCOPED_TRACE(std::string(form->name));
        if (form->helpContext != 0) {
            EXPECT_NE(file->topic(form->helpContext), nullptr);
        }
    }
}

TEST(ShippedHelpFile, EveryHelpMenuKeywordLeadsToItsOverview) {
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    for (int command = resources::kCmdHelpDepartments; command <= resources::kCmdHelpPlanning;
         ++command) {
        SCOPED_TRACE(command);
        const auto found = file->findKeyword(ansi(resources::helpKeyword(command)));
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front()->context, command);
    }
}

TEST(ShippedHelpFile, SaysThatTheMainWindowsFrameBelongsToTheDesktop) {
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    for (int context : {platform::kHelpOnHelpContext, 10}) {
        SCOPED_TRACE(context);
        const auto* topic = file->topic(context);
        ASSERT_NE(topic, nullptr);
        const bool mentioned =
            std::any_of(topic->paragraphs.begin(), topic->paragraphs.end(),
                        [](const std::string& p) { return p.find("Fensterverwaltung") != p.npos; });
        EXPECT_TRUE(mentioned);
    }
}

// The staged program directory: KORDAVIN_STAGE_DIR when ctest sets it, else the
// "kordavin" directory beside the tests' directory of the build.
std::filesystem::path stageDirectory() {
    if (const char* stage = std::getenv("KORDAVIN_STAGE_DIR"); stage != nullptr && *stage != 0) {
        return stage;
    }
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "kordavin";
}

TEST(ShippedHelpFile, TheStagedCopyIsTheJoinedText) {
    const auto path = stageDirectory() / platform::kHelpFileName;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path << " is missing from the staged program directory";
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), shippedHelpText());
}

}  // namespace
