#include "tool/kdwtool_main.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"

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
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(tool::runKdwtool(c.args, "/nonexistent", files, out, err), c.exitCode);
        if (c.expectInErr == nullptr) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(c.expectInErr), std::string::npos) << err.str();
        }
        if (c.exitCode == 0) {
            EXPECT_NE(out.str().find("Befehle:"), std::string::npos);
            EXPECT_NE(out.str().find("freedays"), std::string::npos);
        }
    }
}

}  // namespace
