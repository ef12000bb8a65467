// setup/posix_installer_system.h
//
// The installer's machine on Linux: posix_spawn (no shell, so no argument is ever
// read as shell syntax), waitpid, mkdir, getenv and a monotonic clock. How a pause
// gives the processor away is the caller's: setup's main passes one that runs the
// desktop's event loop meanwhile; without one the process sleeps.

#pragma once
#include <functional>
#include <map>

#include "setup/installer_system.h"

namespace setup {

class PosixInstallerSystem final : public InstallerSystem {
public:
    explicit PosixInstallerSystem(std::function<void(int)> pause = {});
    PosixInstallerSystem(const PosixInstallerSystem&) = delete;
    PosixInstallerSystem& operator=(const PosixInstallerSystem&) = delete;

    std::string setupDirectory() override;
    std::string environment(std::string_view name) override;
    std::string homeDirectory() override;
    std::string currentDirectory() override;
    bool setCurrentDirectory(const std::string& path) override;
    bool makeDirectories(const std::string& path) override;
    ProcessId startProgram(const std::string& program,
                           const std::vector<std::string>& arguments) override;
    std::optional<int> exitCode(ProcessId process) override;
    void stopProgram(ProcessId process) override;
    std::int64_t milliseconds() override;
    void pause(int milliseconds) override;

private:
    std::function<void(int)> m_pause;
    std::map<ProcessId, int> m_ended;  // exit codes of the programs already reaped
};

}  // namespace setup
