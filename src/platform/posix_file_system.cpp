/*
 * Maps the file layer onto POSIX calls, with the descriptor itself as the handle, and turns errno
 * into the program's codes through codeOf(). Opening, reading and writing repeat a call that a
 * signal interrupted, and the two transfers go on after a partial one. Two free functions then
 * work through any FileSystem: writeFileAtomically() replaces a file by way of a temporary one,
 * and readWholeFile() loads a file up to a size limit.
 */
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

// errno must be handed over before a further call can change it. `fallback` answers for errors
// without a case, so each caller picks the code that fits its operation: EIO gives kErrRead from
// read and kErrWrite from write.
int codeOf(int error, int fallback) {
    switch (error) {
        case ENOENT:
            return kErrFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kErrPathNotFound;
        case EMFILE:
        case ENFILE:
            return kErrTooManyFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EEXIST:
            return kErrAccessDenied;
        case EBADF:
            return kErrInvalidHandle;
        case EXDEV:
            return kErrNotSameDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrWrite;
        default:
            return fallback;
    }
}

}  // namespace

int PosixFileSystem::open(const std::string& path, OpenMode mode, FileHandle& handle) {
    handle = kNoFile;
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read:
            flags |= O_RDONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= O_RDWR;
            break;
        case OpenMode::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return codeOf(errno, kErrAccessDenied);
    }
    // Linux opens a directory for reading without complaint, so the type is checked on the
    // descriptor. The writing modes already fail with EISDIR, which gives the same code.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kErrAccessDenied;
    }
    handle = fd;
    return kOk;
}

int PosixFileSystem::read(FileHandle handle, void* buffer, std::size_t n, std::size_t& got) {
    got = 0;
    auto* out = static_cast<char*>(buffer);
    // One call may return less than asked, so this goes on until n bytes are in or the file ends.
    // kOk with got below n therefore means end of file; after an error got still counts the bytes
    // read before it.
    while (got < n) {
        const ssize_t r = ::read(handle, out + got, n - got);
        if (r < 0) {
            if (errno == EINTR) {
                continue;
            }
            return codeOf(errno, kErrRead);
        }
        if (r == 0) {
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    return kOk;
}

int PosixFileSystem::write(FileHandle handle, const void* data, std::size_t n) {
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    // A call may take only part: if 4096 of 10000 bytes went out, the next starts at in + 4096
    // with 5904 left. An error in a later round leaves the earlier bytes in the file.
    while (done < n) {
        const ssize_t w = ::write(handle, in + done, n - done);
        if (w < 0) {
            if (errno == EINTR) {
                continue;
            }
            return codeOf(errno, kErrWrite);
        }
        done += static_cast<std::size_t>(w);
    }
    return kOk;
}

int PosixFileSystem::seek(FileHandle handle, std::int64_t position) {
    if (position < 0) {
        return kErrRead;
    }
    if (::lseek(handle, static_cast<off_t>(position), SEEK_SET) < 0) {
        return codeOf(errno, kErrRead);
    }
    return kOk;
}

int PosixFileSystem::size(FileHandle handle, std::int64_t& bytes) {
    struct stat st {};
    if (::fstat(handle, &st) != 0) {
        bytes = 0;
        return codeOf(errno, kErrRead);
    }
    bytes = static_cast<std::int64_t>(st.st_size);
    return kOk;
}

int PosixFileSystem::sync(FileHandle handle) {
    // EINVAL means the descriptor is of a kind that cannot be synced, such as a pipe, and counts
    // as success.
    if (::fsync(handle) != 0 && errno != EINVAL) {
        return codeOf(errno, kErrWrite);
    }
    return kOk;
}

int PosixFileSystem::close(FileHandle handle) {
    // The descriptor is gone after close even when it reports an error, so a
    // retry would close somebody else's file: never repeat it.
    if (::close(handle) != 0 && errno != EINTR) {
        return codeOf(errno, kErrWrite);
    }
    return kOk;
}

namespace {

// A rename reaches the disk with its directory, not with the file: without
// this a power cut after a "saved" could bring back the previous file. Best
// effort: the rename itself has happened, so a directory that cannot be synced
// (a file system without the call) does not turn it into a failure.
void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Gives "a" for "a/b", "/" for "/b" and "." for a bare name.
    const std::string directory =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return codeOf(errno, kErrAccessDenied);
    }
    syncDirectoryOf(to);
    return kOk;
}

int PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return codeOf(errno, kErrAccessDenied);
    }
    return kOk;
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts; a directory or a dangling
    // link does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int PosixFileSystem::modificationTime(const std::string& path, FileTime& time) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return codeOf(errno, kErrFileNotFound);
    }
    time.seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    time.nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return kOk;
}

int PosixFileSystem::setModificationTime(const std::string& path, const FileTime& time) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; only times[1], the modification time, is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time.seconds);
    times[1].tv_nsec = static_cast<long>(time.nanoseconds);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return codeOf(errno, kErrAccessDenied);
    }
    return kOk;
}

int PosixFileSystem::listDirectory(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) {
        return codeOf(errno, kErrPathNotFound);
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return kOk;
}

std::int64_t PosixFileSystem::freeSpace(const std::string& path) {
    struct statvfs vfs {};
    std::string probe = path.empty() ? std::string(".") : path;
    // The file itself may not exist yet: ask for the directory that will hold it.
    if (::statvfs(probe.c_str(), &vfs) != 0) {
        const auto slash = probe.find_last_of('/');
        probe = slash == std::string::npos
                    ? std::string(".")
                    : (slash == 0 ? std::string("/") : probe.substr(0, slash));
        if (::statvfs(probe.c_str(), &vfs) != 0) {
            return -1;
        }
    }
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4,096,000.
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

int writeFileAtomically(FileSystem& files, const std::string& path, const void* bytes,
                        std::size_t n) {
    // The temporary file lies in the same directory, so that the rename stays on one file system
    // and can replace the target in one step.
    const std::string temporary = path + ".new~";
    FileHandle handle = kNoFile;
    int code = files.open(temporary, OpenMode::Create, handle);
    if (code != kOk) {
        return code;
    }
    code = files.write(handle, bytes, n);
    if (code == kOk) {
        // The data must be on disk before the rename; otherwise a power cut could leave the new
        // name on incomplete content.
        code = files.sync(handle);
    }
    // Closed after a failed write as well, or the handle would leak. The first error is the one
    // reported: a failing close counts only when all went well before it.
    const int closeCode = files.close(handle);
    if (code == kOk) {
        code = closeCode;
    }
    if (code == kOk) {
        code = files.rename(temporary, path);
    }
    // The target has not been replaced here, so only the temporary file is dropped.
    if (code != kOk) {
        files.remove(temporary);
    }
    return code;
}

int readWholeFile(FileSystem& files, const std::string& path, std::string& bytes,
                  std::size_t limit) {
    bytes.clear();
    FileHandle handle = kNoFile;
    int code = files.open(path, OpenMode::Read, handle);
    if (code != kOk) {
        return code;
    }
    std::int64_t length = 0;
    code = files.size(handle, length);
    // Checked before the resize, so an oversized file costs no memory. A length equal to limit is
    // accepted.
    if (code == kOk && (length < 0 || static_cast<std::uint64_t>(length) > limit)) {
        code = kErrRead;
    }
    if (code == kOk) {
        bytes.resize(static_cast<std::size_t>(length));
        std::size_t got = 0;
        code = files.read(handle, bytes.data(), bytes.size(), got);
        // Fewer bytes than size() reported, as when the file shrank in between, is an error and
        // not a shorter result.
        if (code == kOk && got != bytes.size()) {
            code = kErrRead;
        }
    }
    files.close(handle);
    if (code != kOk) {
        bytes.clear();
    }
    return code;
}

}  // namespace platform
