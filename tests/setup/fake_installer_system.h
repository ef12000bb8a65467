// setup/fake_installer_system.h
//
// The installer's machine for tests: the setup directory, home and environment
// are set by the test; directories are made for real (the tests install into a
// TempDir); started programs are recorded and run a script instead, on a clock
// that only moves when the installer pauses. So a test can say "the extractor
// writes these files and ends with 0 after two seconds" or "never ends", and
// check what the installer saw and how long it waited, without waiting itself.

#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "setup/installer_system.h"
#include "setup/posix_installer_system.h"

namespace fixture {

struct StartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    std::string directory;  // the current directory at the start
};

// What a started program does: nullopt refuses the start; otherwise it runs for
// `milliseconds` (-1: until stopped) and then ends with `exitCode`.
struct ProgramRun {
    int milliseconds = 0;
    int exitCode = 0;
};
using ProgramScript = std::function<std::optional<ProgramRun>(const StartedProgram&)>;

class FakeInstallerSystem final : public setup::InstallerSystem {
public:
    std::string setupDirectoryPath;
    std::string home;
    std::map<std::string, std::string> variables;
    std::string current = "/";
    // Paths for which makeDirectories fails.
    std::set<std::string> refusedDirectories;
    ProgramScript script = [](const StartedProgram&) { return ProgramRun{}; };

    std::vector<StartedProgram> started;
    std::vector<setup::ProcessId> stopped;
    std::int64_t now = 1'000'000;

    std::string setupDirectory() override { return setupDirectoryPath; }
    std::string environment(std::string_view name) override {
        const auto found = variables.find(std::string(name));
        return found != variables.end() ? found->second : std::string();
    }
    std::string homeDirectory() override { return home; }
    std::string currentDirectory() override { return current; }
    bool setCurrentDirectory(const std::string& path) override {
        current = path;
        return true;
    }
    bool makeDirectories(const std::string& path) override {
        if (refusedDirectories.count(path) != 0) {
            return false;
        }
        return m_real.makeDirectories(path);
    }
    setup::ProcessId startProgram(const std::string& program,
                                  const std::vector<std::string>& arguments) override {
        started.push_back({program, arguments, current});
        const std::optional<ProgramRun> run = script(started.back());
        if (!run) {
            return 0;
        }
        const auto id = static_cast<setup::ProcessId>(started.size());
        m_runs[id] = {now, *run};
        return id;
    }
    std::optional<int> exitCode(setup::ProcessId process) override {
        const Running& running = m_runs.at(process);
        if (running.stopped) {
            return 143;
        }
        if (running.run.milliseconds < 0 || now < running.start + running.run.milliseconds) {
            return std::nullopt;
        }
        return running.run.exitCode;
    }
    void stopProgram(setup::ProcessId process) override {
        stopped.push_back(process);
        m_runs.at(process).stopped = true;
    }
    std::int64_t milliseconds() override { return now; }
    void pause(int milliseconds) override { now += milliseconds; }

    // The started programs with this name (the last part of the path).
    [[nodiscard]] std::vector<StartedProgram> startsOf(std::string_view name) const {
        std::vector<StartedProgram> found;
        for (const StartedProgram& start : started) {
            const std::string last = start.program.substr(start.program.rfind('/') + 1);
            if (last == name) {
                found.push_back(start);
            }
        }
        return found;
    }

private:
    struct Running {
        std::int64_t start = 0;
        ProgramRun run;
        bool stopped = false;
    };
    std::map<setup::ProcessId, Running> m_runs;
    setup::PosixInstallerSystem m_real;
};

}  // namespace fixture
