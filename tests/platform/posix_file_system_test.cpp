// The POSIX file layer: the old run time's error codes, file times, and the
// atomic write.

#include <gtest/gtest.h>

#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"

#include "platform/file_layer_fixture.h"

namespace {

using namespace platform;
using fixture::FileLayer;

TEST_F(FileLayer, ErrorCodesOfTheOldRunTime) {
    FileHandle h = kNoFile;
    EXPECT_EQ(m_posix.open(path("missing"), OpenMode::Read, h), kErrFileNotFound);
    EXPECT_EQ(h, kNoFile);
    EXPECT_EQ(m_posix.open(path("no/such/dir"), OpenMode::Create, h), kErrFileNotFound);
    put("plain", "x");
    EXPECT_EQ(m_posix.open(path("plain/sub"), OpenMode::Create, h), kErrPathNotFound);
    EXPECT_EQ(m_posix.open(m_dir.path(), OpenMode::Read, h), kErrAccessDenied);
}

TEST_F(FileLayer, ModificationTimeKeepsNanoseconds) {
    put("a", "abc");
    const FileTime t{1700000000, 123456789};
    ASSERT_EQ(m_posix.setModificationTime(path("a"), t), kOk);
    FileTime back;
    ASSERT_EQ(m_posix.modificationTime(path("a"), back), kOk);
    EXPECT_EQ(back, t);
}

TEST_F(FileLayer, AtomicWriteLeavesOldOrNewContentAtEveryFailure) {
    const std::string fresh = "the complete new content";
    for (const bool persistent : {false, true}) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(testing::Message()
                         << "call " << k << (persistent ? " for good" : " once"));
            put("f", "old content");
            FaultyFileSystem faulty(m_posix);
            faulty.failCall(std::nullopt, k, kErrWrite, persistent);
            const int code = writeFileAtomically(faulty, path("f"), fresh.data(), fresh.size());
            const std::string now = content("f");
            if (!faulty.faultHit()) {
                EXPECT_EQ(code, kOk);
                EXPECT_EQ(now, fresh);
                // A write that went around the fault layer would end the loop here.
                EXPECT_GT(k, 1) << "no call of the write could be failed";
                break;
            }
            EXPECT_NE(code, kOk);
            EXPECT_EQ(now, "old content");
            if (!persistent) {
                // With a working disk the clean-up succeeds; a dead one may leave the
                // temporary file, which the next write truncates.
                EXPECT_FALSE(m_posix.exists(path("f.new~"))) << "temporary file left behind";
            }
        }
    }
}

}  // namespace
