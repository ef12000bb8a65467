// setup/installer_system.h
//
// What the installer needs of the machine besides the window-system services and
// the file layer: its own directory, the environment, the current directory,
// making directories, starting programs and waiting for them. Realised on Linux
// by PosixInstallerSystem and in the tests by a scripted fake, so that every step
// of the installation runs without a desktop and without real programs.
// Paths are UTF-8 (the Linux file names); the window-system texts are ANSI.

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

// A started program; 0 is none.
using ProcessId = int;

class InstallerSystem {
public:
    virtual ~InstallerSystem() = default;

    // The directory of the setup program's own file, with a trailing "/".
    [[nodiscard]] virtual std::string setupDirectory() = 0;
    // An environment variable's value; empty when it is not set.
    [[nodiscard]] virtual std::string environment(std::string_view name) = 0;
    // The user's home directory (HOME, else the password database).
    [[nodiscard]] virtual std::string homeDirectory() = 0;

    [[nodiscard]] virtual std::string currentDirectory() = 0;
    virtual bool setCurrentDirectory(const std::string& path) = 0;
    // Makes the directory with every missing parent. True when it is a directory
    // afterwards (also when it was one before).
    virtual bool makeDirectories(const std::string& path) = 0;

    // Starts the program with these arguments, without a shell, in the current
    // directory, with standard input from /dev/null. A program without "/" is
    // looked up along PATH. 0 when it could not be started.
    virtual ProcessId startProgram(const std::string& program,
                                   const std::vector<std::string>& arguments) = 0;
    // nullopt while the program runs; then its exit code (a program ended by a
    // signal gives 128 + the signal's number). Asking again after the end gives
    // the same code.
    virtual std::optional<int> exitCode(ProcessId process) = 0;
    // Ends a program that still runs and waits for its end.
    virtual void stopProgram(ProcessId process) = 0;

    // Milliseconds on a clock that never goes back.
    [[nodiscard]] virtual std::int64_t milliseconds() = 0;
    // Gives the processor to other programs and to the window system for about
    // this long (the windows are painted meanwhile).
    virtual void pause(int milliseconds) = 0;
};

}  // namespace setup
