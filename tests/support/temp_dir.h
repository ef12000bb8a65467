// support/temp_dir.h
//
// A temporary program directory for one test: made fresh and unique (mkdtemp
// under $TMPDIR, or /tmp), removed with everything in it when the object goes.
// The helpers touch the host file system directly, to build fixtures and to look
// at results behind the back of the file layer under test.

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory without a trailing "/".
    [[nodiscard]] const std::string& path() const { return m_path; }
    // The directory with a trailing "/", as programDirectory gives it.
    [[nodiscard]] std::string directory() const { return m_path + "/"; }
    // The path of an entry: path() + "/" + name (name may hold subdirectories).
    [[nodiscard]] std::string file(std::string_view name) const;

    // Writes the bytes to the file (created or truncated; parent directories made).
    // A failure fails the test.
    void write(std::string_view name, std::string_view bytes) const;
    // The whole content; nullopt when the file cannot be read.
    [[nodiscard]] std::optional<std::string> read(std::string_view name) const;
    [[nodiscard]] bool exists(std::string_view name) const;
    // Makes a subdirectory (and its parents); returns its path without "/".
    std::string makeDirectory(std::string_view name) const;
    // The names of the entries directly in the directory (or a subdirectory), sorted.
    [[nodiscard]] std::vector<std::string> names(std::string_view subdirectory = {}) const;

private:
    std::string m_path;
};

}  // namespace support
