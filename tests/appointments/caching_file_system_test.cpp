// The block cache under the book's record store against the plain file layer:
// random reads, writes and appends through several handles must see exactly
// what the disk holds, and the disk must hold exactly what was written.

#include <gtest/gtest.h>

#include <random>

#include "appointments/caching_file_system.h"
#include "platform/faulty_file_system.h"
#include "platform/posix_file_system.h"
#include "support/temp_dir.h"

namespace appointments {
namespace {

constexpr std::size_t kBlock = CachingFileSystem::kBlockSize;

// The parameter picks the file name and with it the way of writing: true takes an index file,
// whose writes may wait in the cache until close, false a file whose writes go straight through.
class BookCachingRandom : public ::testing::TestWithParam<bool> {};

TEST_P(BookCachingRandom, RandomWorkMatchesAModelAndTheDisk) {
    const bool writeBack = GetParam();
    support::TempDir dir;
    platform::PosixFileSystem posix;
    CachingFileSystem cached(posix, CachingFileSystem::isIndexFile);
    const std::string path = dir.file(writeBack ? "DATA.IDX" : "DATA");
    std::string model;
    platform::FileHandle a = platform::kNoFile;
    platform::FileHandle b = platform::kNoFile;
    // Create comes first, so that the second open finds the file. Both handles name the same path,
    // and what one writes the other must read at once.
    ASSERT_EQ(cached.open(path, platform::OpenMode::Create, a), 0);
    ASSERT_EQ(cached.open(path, platform::OpenMode::ReadWrite, b), 0);
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const platform::FileHandle h = random() % 2 ? a : b;
        // Positions may lie up to 599 bytes past the end, which gives reads that find nothing and
        // writes that leave a gap. Every fiftieth step stays within the file or exactly at its
        // end.
        const std::size_t limit = model.size() + 600;
        const std::size_t at = random() % (step % 50 == 0 ? model.size() + 1 : limit);
        // About one request in eight may be up to three blocks long, so that single calls cross
        // several block borders.
        const std::size_t n = 1 + random() % (random() % 8 == 0 ? 3 * kBlock : 1525);
        ASSERT_EQ(cached.seek(h, static_cast<std::int64_t>(at)), 0);
        if (random() % 3 == 0) {
            std::string bytes(n, '\0');
            for (auto& c : bytes) {
                c = static_cast<char>(random());
            }
            ASSERT_EQ(cached.write(h, bytes.data(), n), 0);
            // A write past the end fills the gap with zeros: with 1000 bytes held, 100 bytes
            // written at 1200 make 1300, and 1000 to 1199 must read as zero on the disk too.
            if (model.size() < at + n) {
                model.resize(at + n, '\0');
            }
            model.replace(at, n, bytes);
        } else {
            // The filler is not zero, so bytes counted as read but never set do not pass for the
            // zeros of a gap.
            std::string bytes(n, '\x55');
            std::size_t got = 0;
            ASSERT_EQ(cached.read(h, bytes.data(), n, got), 0);
            // A read across the end is short but no error: of 1000 bytes, 300 wanted at 900 give
            // 100. The end is tested first because the unsigned subtraction would wrap beyond it.
            const std::size_t expected = at >= model.size() ? 0 : std::min(n, model.size() - at);
            ASSERT_EQ(got, expected) << "step " << step;
            if (got > 0) {
                ASSERT_EQ(bytes.substr(0, got), model.substr(at, got)) << "step " << step;
            }
        }
    }
    // The size is asked before any close, so it must already count bytes that are still only in
    // the cache.
    std::int64_t size = 0;
    EXPECT_EQ(cached.size(a, size), 0);
    EXPECT_EQ(size, static_cast<std::int64_t>(model.size()));
    EXPECT_EQ(cached.close(a), 0);
    EXPECT_EQ(cached.close(b), 0);
    // Compared only after both handles are closed, since the index file need not be complete on
    // the disk before that.
    EXPECT_EQ(dir.read(writeBack ? "DATA.IDX" : "DATA"), model);
}

INSTANTIATE_TEST_SUITE_P(WriteThroughAndBack, BookCachingRandom, ::testing::Bool());

TEST(BookCachingFileSystem, WriteBackReachesTheDiskAtCloseAndKeepsWhatAFailedCloseCouldNotWrite) {
    support::TempDir dir;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem faulty(posix);
    CachingFileSystem cached(faulty, CachingFileSystem::isIndexFile);
    dir.write("A.IDX", "old!");
    platform::FileHandle h = platform::kNoFile;
    ASSERT_EQ(cached.open(dir.file("A.IDX"), platform::OpenMode::ReadWrite, h), 0);
    // Three bytes over a file of four: the "!" must survive, so the cache has to join the new
    // bytes with those already in the file.
    ASSERT_EQ(cached.write(h, "new", 3), 0);
    EXPECT_EQ(dir.read("A.IDX"), "old!");
    EXPECT_EQ(cached.close(h), 0);
    EXPECT_EQ(dir.read("A.IDX"), "new!");

    ASSERT_EQ(cached.open(dir.file("A.IDX"), platform::OpenMode::ReadWrite, h), 0);
    ASSERT_EQ(cached.write(h, "xyz", 3), 0);
    // The write before this succeeded in the cache alone, so the fault strikes when close writes
    // the block out, and close is where the caller learns of it.
    faulty.failCall(platform::FileCall::Write, 1, platform::kErrWrite);
    EXPECT_EQ(cached.close(h), platform::kErrWrite);
    EXPECT_EQ(dir.read("A.IDX"), "new!");
    // What could not be written is what the caller wrote last; it is kept and
    // read back in the same run, and the next close puts it on the disk.
    ASSERT_EQ(cached.open(dir.file("A.IDX"), platform::OpenMode::ReadWrite, h), 0);
    // The buffer is longer than the file, so the count read also shows that the file still has
    // four bytes.
    std::string bytes(8, '\0');
    std::size_t got = 0;
    ASSERT_EQ(cached.read(h, bytes.data(), bytes.size(), got), 0);
    EXPECT_EQ(bytes.substr(0, got), "xyz!");
    EXPECT_EQ(cached.close(h), 0);
    EXPECT_EQ(dir.read("A.IDX"), "xyz!");
}

TEST(BookCachingFileSystem, FailedWriteIsReadAgainFromTheDisk) {
    support::TempDir dir;
    platform::PosixFileSystem posix;
    platform::FaultyFileSystem faulty(posix);
    // Without the index file test the cache writes through, so here the error comes from write
    // itself and not from close.
    CachingFileSystem cached(faulty);
    dir.write("DATA", std::string(3 * kBlock, 'a'));
    platform::FileHandle h = platform::kNoFile;
    ASSERT_EQ(cached.open(dir.file("DATA"), platform::OpenMode::ReadWrite, h), 0);
    std::string bytes(kBlock, '\0');
    std::size_t got = 0;
    // This puts the first block in the cache. The failing write then falls inside it, at bytes 10
    // to 13, and the later read of 20 bytes would show any "bbbb" left behind.
    ASSERT_EQ(cached.read(h, bytes.data(), kBlock, got), 0);
    faulty.failCall(platform::FileCall::Write, 1, platform::kErrWrite);
    ASSERT_EQ(cached.seek(h, 10), 0);
    EXPECT_EQ(cached.write(h, "bbbb", 4), platform::kErrWrite);
    ASSERT_EQ(cached.seek(h, 0), 0);
    ASSERT_EQ(cached.read(h, bytes.data(), 20, got), 0);
    EXPECT_EQ(bytes.substr(0, 20), std::string(20, 'a'));
    // A file made anew through another handle is not served from old blocks.
    platform::FileHandle fresh = platform::kNoFile;
    ASSERT_EQ(cached.open(dir.file("DATA"), platform::OpenMode::Create, fresh), 0);
    ASSERT_EQ(cached.write(fresh, "xyz", 3), 0);
    ASSERT_EQ(cached.seek(h, 0), 0);
    ASSERT_EQ(cached.read(h, bytes.data(), 20, got), 0);
    // The old handle stayed open while the file was emptied and refilled; 20 bytes here would mean
    // that its blocks or its length were still the old ones.
    EXPECT_EQ(got, 3u);
    cached.close(fresh);
    cached.close(h);
}

}  // namespace
}  // namespace appointments
