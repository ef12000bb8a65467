// shell/working_directory.h
//
// The process's current directory, behind an interface so that start-up and
// shutdown can be tested without moving the test process. PosixWorkingDirectory
// is the real one.

#pragma once
#include <string>

namespace shell {

class WorkingDirectory {
public:
    virtual ~WorkingDirectory() = default;
    // The current directory; empty when the system cannot tell.
    [[nodiscard]] virtual std::string current() const = 0;
    // False when the directory cannot be made current.
    virtual bool change(const std::string& directory) = 0;
};

class PosixWorkingDirectory final : public WorkingDirectory {
public:
    [[nodiscard]] std::string current() const override;
    bool change(const std::string& directory) override;
};

}  // namespace shell
