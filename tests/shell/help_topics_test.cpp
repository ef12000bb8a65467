// The shipped Kordavin.HLP: a topic for every context number, keyword and form
// the program asks the viewer for (the context numbers from shell::helpContextsOpened).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/charset.h"
#include "platform/context_help.h"
#include "platform/help_file.h"
#include "resources/desktop_texts.h"
#include "resources/menu_table.h"
#include "shell/form_registry.h"
#include "shell/help_contexts.h"

namespace {

using platform::ansi;
using platform::HelpFile;

// The shipped help text, joined from its sources as the build does.
std::string shippedHelpText() {
    // __FILE__ is the path given at compile time, so the source tree must still be there when the
    // test runs. Two steps up from tests/shell is the project's root.
    const auto directory =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "src" / "resources" / "help";
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".txt") {
            sources.push_back(entry.path());
        }
    }
    // directory_iterator gives no fixed order. Sorting by path makes the joined text the same on
    // each run, which the byte comparison with the staged copy depends on.
    std::sort(sources.begin(), sources.end());
    std::string text;
    for (const auto& source : sources) {
        std::ifstream in(source, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        text += content.str();
        // Keeps the last line of one source from running into the first of the next: "abc"
        // followed by "def" would become "abcdef". The test for empty comes first because back()
        // on an empty string is undefined.
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
    }
    return text;
}

TEST(ShippedHelpFile, HasATopicForEveryContextTheProgramAsksFor) {
    platform::HelpFileError error;
    const auto file = HelpFile::parse(shippedHelpText(), &error);
    ASSERT_TRUE(file.has_value()) << resources::helpFileErrorText(error);

    for (const shell::HelpContextUse& use : shell::helpContextsOpened()) {
        SCOPED_TRACE(use.source);
        const auto* topic = file->topic(use.context);
        // The topic is dereferenced next, so a missing one has to end the test here; the contexts
        // after it are then not looked at in that run.
        ASSERT_NE(topic, nullptr) << "no topic " << use.context;
        EXPECT_FALSE(topic->paragraphs.empty()) << "the topic has no text";
    }
}

TEST(ShippedHelpFile, EveryFormHasATopic) {
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    std::set<std::string_view> names;
    for (const auto& entry : shell::allForms()) {
        const platform::FormTemplate& form = entry.form();
        SCOPED_TRACE(std::string(form.name));
        EXPECT_TRUE(names.insert(form.name).second) << "listed twice";
        // 0 means nobody has decided on a topic and fails. A form without help must say so with
        // kNoHelpTopic, which passes here and is skipped by the lookup below.
        EXPECT_NE(entry.topic, 0) << "name the form's help topic, or kNoHelpTopic";
        if (form.helpContext != 0) {
            EXPECT_EQ(entry.topic, form.helpContext)
                << "a form with a help context is explained there";
        }
        if (entry.topic != 0 && entry.topic != shell::kNoHelpTopic) {
            const auto* topic = file->topic(entry.topic);
            EXPECT_TRUE(topic != nullptr && !topic->paragraphs.empty())
                << "no topic " << entry.topic << " with text in the help file";
        }
    }
}

TEST(ShippedHelpFile, EveryHelpMenuKeywordLeadsToItsOverview) {
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    // Counts through the ids, so the keyword commands must stay consecutive in the menu table,
    // with these two as first and last.
    for (int command = resources::kCmdHelpDepartments; command <= resources::kCmdHelpPlanning;
         ++command) {
        SCOPED_TRACE(command);
        const auto found = file->findKeyword(ansi(resources::helpKeyword(command)));
        ASSERT_FALSE(found.empty());
        // The overview topic carries the number of its menu command. Only the first hit is
        // compared, so other topics may share the keyword as long as the overview is found first.
        EXPECT_EQ(found.front()->context, command);
    }
}

TEST(ShippedHelpFile, SaysThatTheMainWindowsFrameBelongsToTheDesktop) {
    const auto file = HelpFile::parse(shippedHelpText());
    ASSERT_TRUE(file.has_value());
    for (int context : {platform::kHelpOnHelpContext,
                        platform::frameHelpContext(platform::FramePart::TitleBar)}) {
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
    // A variable that is set but empty counts as not set.
    if (const char* stage = std::getenv("KORDAVIN_STAGE_DIR"); stage != nullptr && *stage != 0) {
        return stage;
    }
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // With the test program at build/tests/x, the two parent steps give build, and the result is
    // build/kordavin. If the link can't be read the path is empty, and the caller then looks for
    // the help file in the working directory.
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "kordavin";
}

TEST(ShippedHelpFile, TheStagedCopyIsTheJoinedText) {
    const auto path = stageDirectory() / platform::kHelpFileName;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path << " is missing from the staged program directory";
    std::stringstream content;
    content << in.rdbuf();
    // Both sides are read in binary mode, so a difference in line endings or a stale staged copy
    // fails too.
    EXPECT_EQ(content.str(), shippedHelpText());
}

}  // namespace
