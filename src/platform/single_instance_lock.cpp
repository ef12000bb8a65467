#include "platform/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace platform {
namespace {

LockState causeOfOpenError(int error, const std::string& directory) {
    struct stat info {};
    if (error == ENOENT || error == ENOTDIR) {
        if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return LockState::MissingDirectory;
        }
    }
    if (error == EACCES || error == EPERM || error == EROFS) {
        return LockState::NotWritable;
    }
    return LockState::Failed;
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() {
    release();
}

LockState SingleInstanceLock::acquire(const std::string& directory) {
    release();
    std::string path = directory;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += kLockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return causeOfOpenError(errno, directory.empty() ? std::string(".") : directory);
    }
    // flock locks belong to the open file, so the lock ends with the process,
    // also when it crashes: a stale lock file never blocks the next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockState::Busy : LockState::Failed;
    }
    m_fd = fd;
    return LockState::Acquired;
}

void SingleInstanceLock::release() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace platform
