/*
 * Creates a uniquely named directory, resolves entry names against it and deletes the whole tree
 * at the end. Failures while creating or writing are reported as test failures, while reading and
 * listing report a missing entry through their result.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace support {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; this also ensures that back() below has a character to look
    // at.
    std::string pattern = (base != nullptr && *base != '\0') ? base : "/tmp";
    if (pattern.back() != '/') {
        pattern += '/';
    }
    pattern += "kordavin-test-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable buffer with a terminating null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp(" << pattern << ") failed: " << std::strerror(errno);
        // The path stays empty here, which keeps the destructor from removing anything.
        return;
    }
    m_path = buffer.data();
}

TempDir::~TempDir() {
    if (!m_path.empty()) {
        std::error_code ignored;
        // The error code overload reports file system errors without throwing, as a destructor
        // should not throw.
        std::filesystem::remove_all(m_path, ignored);
    }
}

std::string TempDir::file(std::string_view name) const {
    return m_path + "/" + std::string(name);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path target = file(name);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a late write error shows up only in the check after
    // it.
    out.close();
    if (!out) {
        ADD_FAILURE() << "could not write " << target;
    }
}

std::optional<std::string> TempDir::read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool TempDir::exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::exists(file(name), error);
}

std::string TempDir::makeDirectory(std::string_view name) const {
    const std::string target = file(name);
    std::error_code error;
    std::filesystem::create_directories(target, error);
    if (error) {
        ADD_FAILURE() << "could not make " << target << ": " << error.message();
    }
    return target;
}

std::vector<std::string> TempDir::names(std::string_view subdirectory) const {
    std::vector<std::string> found;
    const std::string dir = subdirectory.empty() ? m_path : file(subdirectory);
    std::error_code error;
    // A directory that cannot be opened yields the end iterator, so the result is an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        found.push_back(entry.path().filename().string());
    }
    // The iteration order is unspecified; sorting lets tests compare the whole list.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace support
