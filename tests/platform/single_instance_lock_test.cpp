// The single-instance lock on the program directory, and the causes it tells
// apart when it cannot be taken.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/single_instance_lock.h"

#include "platform/file_layer_fixture.h"

namespace {

using namespace platform;
using fixture::FileLayer;

TEST_F(FileLayer, SecondLockOnTheSameDirectoryIsRefused) {
    SingleInstanceLock first;
    SingleInstanceLock second;
    ASSERT_EQ(first.acquire(m_dir.path()), LockState::Acquired);
    EXPECT_EQ(second.acquire(m_dir.path()), LockState::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(m_dir.path()), LockState::Acquired);
}

TEST_F(FileLayer, AMissingDirectoryIsNoSecondCopy) {
    m_dir.write("plain-file", "x");
    for (const std::string& where :
         {m_dir.file("nonexistent"), m_dir.file("nonexistent/deeper"), m_dir.file("plain-file")}) {
        SingleInstanceLock lock;
        EXPECT_EQ(lock.acquire(where), LockState::MissingDirectory) << where;
        EXPECT_FALSE(lock.held());
    }
}

TEST_F(FileLayer, AReadOnlyDirectoryIsNoSecondCopy) {
    // Root writes into a directory without write permission, but sysfs refuses
    // new files to everybody.
    std::string readOnly = "/sys";
    if (::geteuid() != 0) {
        readOnly = m_dir.file("read-only");
        ASSERT_EQ(::mkdir(readOnly.c_str(), 0555), 0);
    }
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(readOnly), LockState::NotWritable) << readOnly;
    EXPECT_FALSE(lock.held());
    if (readOnly != "/sys") {
        ::chmod(readOnly.c_str(), 0755);
    }
}

}  // namespace
