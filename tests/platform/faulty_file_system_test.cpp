// Fault injection: which call fails, once or for good.

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"

#include "platform/file_layer_fixture.h"

namespace {

using namespace platform;
using fixture::FileLayer;

TEST_F(FileLayer, FaultFiresOnTheChosenCallOnceOrForGood) {
    put("a", "0123456789");
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "for good" : "once");
        FaultyFileSystem faulty(m_posix);
        faulty.failCall(FileCall::Read, 2, kErrRead, persistent);
        FileHandle h = kNoFile;
        ASSERT_EQ(faulty.open(path("a"), OpenMode::Read, h), kOk);
        char buf[4];
        std::size_t got = 0;
        EXPECT_EQ(faulty.read(h, buf, 2, got), kOk);
        EXPECT_FALSE(faulty.faultHit());
        EXPECT_EQ(faulty.read(h, buf, 2, got), kErrRead);
        EXPECT_EQ(got, 0u);
        EXPECT_TRUE(faulty.faultHit());
        EXPECT_EQ(faulty.read(h, buf, 2, got), persistent ? kErrRead : kOk);
        EXPECT_EQ(faulty.close(h), kOk);
        EXPECT_EQ(faulty.callCount(FileCall::Read), 3);
        EXPECT_EQ(faulty.callCount(), 5);
    }
}

TEST_F(FileLayer, FaultCountedOverAllKinds) {
    FaultyFileSystem faulty(m_posix);
    faulty.failCall(std::nullopt, 3, kErrWrite);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open(path("b"), OpenMode::Create, h), kOk);  // 1
    EXPECT_EQ(faulty.write(h, "ab", 2), kOk);                     // 2
    EXPECT_EQ(faulty.seek(h, 0), kErrWrite);                      // 3
    EXPECT_EQ(faulty.close(h), kOk);
}

TEST_F(FileLayer, ACutOffFailsEveryLaterCallBesideThePlannedFault) {
    FaultyFileSystem faulty(m_posix);
    faulty.failCall(FileCall::Write, 1, kErrWrite);
    faulty.cutOffAfter(4, kErrRead);
    FileHandle h = kNoFile;
    ASSERT_EQ(faulty.open(path("c"), OpenMode::Create, h), kOk);  // 1
    EXPECT_EQ(faulty.write(h, "ab", 2), kErrWrite);               // 2: the planned fault
    EXPECT_EQ(faulty.write(h, "ab", 2), kOk);                     // 3
    EXPECT_FALSE(faulty.cutOffHit());
    EXPECT_EQ(faulty.seek(h, 0), kErrRead);  // 4: the machine stops
    EXPECT_EQ(faulty.write(h, "cd", 2), kErrRead);
    EXPECT_TRUE(faulty.cutOffHit());
    EXPECT_EQ(faulty.close(h), kErrRead);
    faulty.clearFaults();
    EXPECT_EQ(content("c"), "ab");
}

}  // namespace
