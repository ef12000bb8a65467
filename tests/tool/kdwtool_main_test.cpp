/*
 * Runs the whole tool in-process on command lines that end in a usage error or the help text, and
 * checks the exit code and which stream carries the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "tool/tool_fixture.h"

namespace {

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* expectInErr;  // nullptr: nothing on the error stream
};

TEST(Kdwtool, GlobalOptionsAndUsage) {
    const UsageCase cases[] = {
        {"no command", {}, 2, "Aufruf: kdwtool"},
        {"unknown command", {"frobnicate"}, 2, "unbekannter Befehl frobnicate"},
        {"unknown option", {"--verbose", "easter", "2026"}, 2, "unbekannte Option --verbose"},
        {"option without value", {"--dir"}, 2, "--dir braucht einen Wert"},
        {"help", {"--help"}, 0, nullptr},
    };
    platform::PosixFileSystem files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No program directory is set up, so each case has to be settled from its arguments alone.
        const fixture::ToolRun r = fixture::runTool("/nonexistent", c.args, files);
        EXPECT_EQ(r.exit, c.exitCode);
        if (c.expectInErr == nullptr) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.expectInErr), std::string::npos) << r.err;
        }
        // Help is asked for, not an error: it goes to standard output and lists the commands,
        // freedays among them.
        if (c.exitCode == 0) {
            EXPECT_NE(r.out.find("Befehle:"), std::string::npos);
            EXPECT_NE(r.out.find("freedays"), std::string::npos);
        }
    }
}

}  // namespace
