// The registry of every form against the map of docs/DESIGN.md (each registered
// form has its row in the table "Windows and dialogs") and against the sources
// (the first line of a header names the form, so a search for it lands there).

#include "shell/form_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The resource names in the first column of the table under "## Windows and
// dialogs"; a cell may name several ("FTADV, FTOSTERN").
std::set<std::string> namesInTheMap() {
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "docs" / "DESIGN.md";
    std::ifstream in(path);
    std::set<std::string> names;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Windows and dialogs";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0) {
            continue;
        }
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        std::stringstream parts(cell);
        for (std::string name; std::getline(parts, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            names.insert(name);
        }
    }
    return names;
}

TEST(FormRegistry, EveryFormHasItsRowInTheDesignMap) {
    const std::set<std::string> mapped = namesInTheMap();
    ASSERT_TRUE(mapped.count("UEBERDLG")) << "the table of docs/DESIGN.md was not found";
    for (const auto& entry : shell::allForms()) {
        const std::string name(entry.form().name);
        EXPECT_TRUE(mapped.count(name))
            << name << " has no row in \"Windows and dialogs\" of docs/DESIGN.md";
    }
}

// The first line of every header under src/.
std::vector<std::string> firstLinesOfHeaders() {
    const auto src = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "src";
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() == ".h") {
            std::ifstream in(entry.path());
            std::string first;
            std::getline(in, first);
            lines.push_back(first);
        }
    }
    return lines;
}

TEST(FormRegistry, TheFirstLineOfAHeaderNamesEachForm) {
    const std::vector<std::string> lines = firstLinesOfHeaders();
    ASSERT_FALSE(lines.empty()) << "the sources were not found";
    for (const auto& entry : shell::allForms()) {
        const std::string name(entry.form().name);
        const std::regex named("^// .*\\b" + name + "\\b.*");
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::regex_match(line, named);
        });
        EXPECT_TRUE(found) << "no header under src/ starts with a line naming " << name;
    }
}

}  // namespace
