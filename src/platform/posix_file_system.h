// platform/posix_file_system.h
//
// The file layer on Linux system calls. Error numbers become the old run time's
// codes (ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES/EPERM/EROFS 5, EBADF 6, EXDEV 17,
// read faults 100, write faults and ENOSPC 101).

#pragma once
#include "platform/file_system.h"

namespace platform {

class PosixFileSystem final : public FileSystem {
public:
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
};

// Writes `bytes` to a new file beside `path` and renames it over `path` after a
// sync, so that a crash or a full disk leaves either the old or the new content.
int writeFileAtomically(FileSystem& files, const std::string& path, const void* bytes,
                        std::size_t n);

// Reads a whole file (at most `limit` bytes; more is error 100).
int readWholeFile(FileSystem& files, const std::string& path, std::string& bytes,
                  std::size_t limit = 64u << 20);

}  // namespace platform
