// platform/memory_file_system.h
//
// A file layer that keeps every file in memory, for the fuzz targets and for
// tests that run a scenario thousands of times (power cuts at every point).
// It behaves as the Linux layer does where the program relies on it: files live
// in directories that must exist, Create truncates, a rename replaces its
// target atomically and open handles keep working on a file renamed or removed
// under them, writes past the end fill the gap with zeros. Modification times
// come from a counter, so two changes never share a time unless one is copied.
// A file cannot grow beyond `maxFileSize` (the write fails with 101, as on a
// full disk), so hostile input cannot make the process run out of memory.

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class MemoryFileSystem final : public FileSystem {
public:
    MemoryFileSystem();

    // Makes a directory (and the ones above it). Paths are absolute or relative
    // to "."; a trailing "/" is ignored.
    void makeDirectory(const std::string& path);
    // Puts a whole file in place (its directory must exist); false if it cannot.
    bool putFile(const std::string& path, const std::string& bytes);
    // The content of a file, or nullptr when there is none.
    [[nodiscard]] const std::string* fileContent(const std::string& path) const;
    [[nodiscard]] int openHandles() const { return static_cast<int>(m_handles.size()); }

    void setMaxFileSize(std::size_t bytes) { m_maxFileSize = bytes; }
    // Pretends the disk has this many free bytes (-1: unknown).
    void setFreeSpace(std::int64_t bytes) { m_freeSpace = bytes; }

    int open(const std::string& path, OpenMode mode, FileHandle& handle) override;
    int read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) override;
    int write(FileHandle handle, const void* data, std::size_t n) override;
    int seek(FileHandle handle, std::int64_t position) override;
    int size(FileHandle handle, std::int64_t& bytes) override;
    int sync(FileHandle handle) override;
    int close(FileHandle handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    int modificationTime(const std::string& path, FileTime& time) override;
    int setModificationTime(const std::string& path, const FileTime& time) override;
    int listDirectory(const std::string& path, std::vector<std::string>& names) override;
    std::int64_t freeSpace(const std::string& path) override;

private:
    struct Node {
        std::string bytes;
        FileTime time;
    };
    struct Open {
        std::shared_ptr<Node> node;
        std::int64_t position = 0;
        bool writable = false;
    };

    [[nodiscard]] static std::string normal(const std::string& path);
    [[nodiscard]] static std::string parentOf(const std::string& normalPath);
    [[nodiscard]] FileTime tick();
    Open* find(FileHandle handle);

    std::map<std::string, std::shared_ptr<Node>> m_files;
    std::set<std::string> m_directories;
    std::map<FileHandle, Open> m_handles;
    FileHandle m_nextHandle = 3;
    std::int64_t m_clock = 0;
    std::size_t m_maxFileSize = 256u << 20;
    std::int64_t m_freeSpace = -1;
};

}  // namespace platform
