// The single-instance lock on the program directory.

#include <gtest/gtest.h>

#include "platform/single_instance_lock.h"

#include "platform/file_layer_fixture.h"

namespace {

using namespace platform;
using fixture::FileLayer;

TEST_F(FileLayer, SecondLockOnTheSameDirectoryIsRefused) {
    SingleInstanceLock first;
    SingleInstanceLock second;
    ASSERT_TRUE(first.acquire(m_dir.path()));
    EXPECT_FALSE(second.acquire(m_dir.path()));
    first.release();
    EXPECT_TRUE(second.acquire(m_dir.path()));
}

}  // namespace
