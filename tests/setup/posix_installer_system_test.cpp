#include "setup/posix_installer_system.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// Waits (really) for the program's end; gives up after ten seconds.
std::optional<int> waitFor(setup::PosixInstallerSystem& system, setup::ProcessId process) {
    for (int look = 0; look < 1000; ++look) {
        if (const auto code = system.exitCode(process)) {
            return code;
        }
        system.pause(10);
    }
    return std::nullopt;
}

TEST(PosixInstallerSystem, PassesEveryArgumentUnchangedWithoutAShell) {
    support::TempDir temp;
    setup::PosixInstallerSystem system;
    const std::string before = system.currentDirectory();
    ASSERT_TRUE(system.setCurrentDirectory(temp.path()));
    // The program is a shell only to write its arguments out; the installer's
    // words reach it as they are, "*" and "$" included.
    const setup::ProcessId process = system.startProgram(
        "/bin/sh", {"-c", "printf '%s|' \"$@\" > args.txt; read x; echo \"[$x]\" >> args.txt", "sh",
                    "e", "/medium dir/*.LZH", "$HOME", "a;b"});
    ASSERT_NE(process, 0);
    EXPECT_EQ(waitFor(system, process), 0);
    EXPECT_EQ(system.exitCode(process), 0);  // asked again: the same answer
    ASSERT_TRUE(system.setCurrentDirectory(before));
    // The arguments, and an empty standard input.
    EXPECT_EQ(temp.read("args.txt"), "e|/medium dir/*.LZH|$HOME|a;b|[]\n");
}

TEST(PosixInstallerSystem, ReportsExitCodesStartFailuresAndStopsARunningProgram) {
    setup::PosixInstallerSystem system;
    EXPECT_EQ(waitFor(system, system.startProgram("/bin/sh", {"-c", "exit 3"})), 3);
    EXPECT_EQ(system.startProgram("/nonexistent/LHA", {"e"}), 0);
    EXPECT_EQ(system.startProgram("no-such-program-anywhere", {}), 0);
    EXPECT_NE(waitFor(system, system.startProgram("true", {})), std::nullopt);  // along PATH

    const setup::ProcessId sleeper = system.startProgram("/bin/sleep", {"100"});
    ASSERT_NE(sleeper, 0);
    EXPECT_EQ(system.exitCode(sleeper), std::nullopt);
    system.stopProgram(sleeper);
    EXPECT_EQ(system.exitCode(sleeper), 128 + 15);
}

TEST(PosixInstallerSystem, MakesDirectoriesWithTheirParents) {
    support::TempDir temp;
    setup::PosixInstallerSystem system;
    EXPECT_TRUE(system.makeDirectories(temp.file("a/b/c")));
    EXPECT_TRUE(system.makeDirectories(temp.file("a/b/c")));  // already there
    temp.write("file", "x");
    EXPECT_FALSE(system.makeDirectories(temp.file("file")));
    EXPECT_FALSE(system.makeDirectories(temp.file("file/sub")));
    EXPECT_FALSE(system.makeDirectories(""));
}

}  // namespace
