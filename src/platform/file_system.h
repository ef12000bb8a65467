// platform/file_system.h
//
// The file layer. Every file access of the program goes through a FileSystem that
// is passed in, so that tests can replace it (FaultyFileSystem fails a chosen call).
// Operations return 0 for success or an error code of the old run time, which the
// rest of the program shows by number (see util/messages.h):
//   2 file not found, 3 path not found, 4 too many open files, 5 access denied,
//   6 invalid handle, 17 not the same device, 100 read error, 101 write error
//   (a full disk is 101 as well).
// Paths are plain Linux paths; no case folding happens here (see util/file_utils.h).

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kOk = 0;
inline constexpr int kErrFileNotFound = 2;
inline constexpr int kErrPathNotFound = 3;
inline constexpr int kErrTooManyFiles = 4;
inline constexpr int kErrAccessDenied = 5;
inline constexpr int kErrInvalidHandle = 6;
inline constexpr int kErrNotSameDevice = 17;
inline constexpr int kErrRead = 100;
inline constexpr int kErrWrite = 101;

using FileHandle = int;
inline constexpr FileHandle kNoFile = -1;

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write
    Create,     // created or truncated, read and write
};

// File modification time at full precision.
struct FileTime {
    std::int64_t seconds = 0;      // since 1970-01-01 UTC
    std::int64_t nanoseconds = 0;  // 0..999 999 999
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// The kinds of call that fault injection counts separately.
enum class FileCall {
    Open,
    Read,
    Write,
    Seek,
    Size,
    Sync,
    Close,
    Rename,
    Remove,
    Stat,
    SetTime,
    List
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int open(const std::string& path, OpenMode mode, FileHandle& handle) = 0;
    // Reads up to n bytes at the current position; `got` is what was read (0 at end).
    virtual int read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) = 0;
    // Writes all n bytes at the current position or reports an error.
    virtual int write(FileHandle handle, const void* data, std::size_t n) = 0;
    virtual int seek(FileHandle handle, std::int64_t position) = 0;
    virtual int size(FileHandle handle, std::int64_t& bytes) = 0;
    // Makes what was written durable (fsync).
    virtual int sync(FileHandle handle) = 0;
    // The handle is invalid afterwards, also when an error is reported.
    virtual int close(FileHandle handle) = 0;

    // Replaces `to` atomically when it exists.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    virtual int modificationTime(const std::string& path, FileTime& time) = 0;
    virtual int setModificationTime(const std::string& path, const FileTime& time) = 0;
    // Names (not paths) of the entries of a directory, without "." and "..".
    virtual int listDirectory(const std::string& path, std::vector<std::string>& names) = 0;
    // Free bytes on the file system that holds `path`; -1 when unknown.
    virtual std::int64_t freeSpace(const std::string& path) = 0;
};

}  // namespace platform
