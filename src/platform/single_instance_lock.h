// platform/single_instance_lock.h
//
// The planner runs once per program directory: it holds an exclusive lock on a
// lock file there for the whole run. kdwtool takes the same lock before it writes.

#pragma once
#include <string>

namespace platform {

inline constexpr const char* kLockFileName = ".kordavin.lock";

class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock of `directory`; false when another
    // process holds it (or the lock file cannot be made).
    bool acquire(const std::string& directory);
    void release();
    [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
