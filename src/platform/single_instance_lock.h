// platform/single_instance_lock.h
//
// The planner runs once per program directory: it holds an exclusive lock on a
// lock file there for the whole run. kdwtool takes the same lock before it writes.

#pragma once
#include <string>

namespace platform {

inline constexpr const char* kLockFileName = ".kordavin.lock";

// Why the lock was or was not taken: only Busy means that another copy runs.
enum class LockState {
    Acquired,          // this process holds the lock
    Busy,              // another process holds it
    MissingDirectory,  // the directory does not exist (or a part of its path is no directory)
    NotWritable,       // the lock file cannot be made there: no write permission, read-only
    Failed,            // any other reason the lock file could not be opened or locked
};

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Acquired when this process now holds the lock of `directory`; otherwise the
    // cause, so that a read-only or missing directory is not taken for a second copy.
    LockState acquire(const std::string& directory);
    void release();
    [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
