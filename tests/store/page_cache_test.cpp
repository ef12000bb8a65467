// The shared page cache: deferred writes, and files that do not depend on when
// pages were written.

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "store/index_checker.h"
#include "store/index_file.h"
#include "store/store_fixture.h"
#include "store/store_status.h"

namespace {

using store::IndexFile;

class PageCacheTest : public fixture::StoreTest {
protected:
    // The first n bytes of a file, read directly.
    std::vector<std::uint8_t> headOf(const std::string& name, std::size_t n) {
        std::vector<std::uint8_t> b(n);
        platform::FileHandle h = platform::kNoFile;
        EXPECT_EQ(posix.open(path(name), platform::OpenMode::Read, h), 0);
        std::size_t got = 0;
        EXPECT_EQ(posix.read(h, b.data(), n, got), 0);
        b.resize(got);
        posix.close(h);
        return b;
    }
    std::int64_t sizeOf(const std::string& name) {
        platform::FileHandle h = platform::kNoFile;
        std::int64_t bytes = -1;
        EXPECT_EQ(posix.open(path(name), platform::OpenMode::Read, h), 0);
        posix.size(h, bytes);
        posix.close(h);
        return bytes;
    }
};

std::string randomKey(std::mt19937& rng, int length) {
    std::string k(static_cast<std::size_t>(length), '\0');
    for (char& c : k) {
        c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    return k;
}

TEST_F(PageCacheTest, ChangedPagesWaitInTheCacheUntilClose) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), 10, true);
    std::mt19937 rng(3);
    files.resetCounts();
    for (int i = 0; i < 1000; ++i) {  // about 20 pages: all of them fit
        std::string k = randomKey(rng, 10);
        index.insertEntry(i + 1, k);
        ASSERT_TRUE(store.result());
    }
    EXPECT_EQ(files.callCount(platform::FileCall::Write), 0);
    EXPECT_EQ(files.callCount(platform::FileCall::Read), 0);
    EXPECT_EQ(bytes("X.IDX").size(), 1525u);  // still only the header of the make
    const int pages = index.dataFile().fileLength() - 1;
    index.closeIndex();
    expectOk();
    // One write per page, however often it changed, and one for the header.
    EXPECT_EQ(files.callCount(platform::FileCall::Write), pages + 1);
    EXPECT_TRUE(store::checkIndexFile(posix, path("X.IDX"), 10, true).sound());
}

TEST_F(PageCacheTest, AFailedCloseKeepsItsPagesForTheRepeat) {
    for (int failingWrite : {1, 5, 19}) {  // the first page, one between, the header
        SCOPED_TRACE(failingWrite);
        IndexFile index(store);
        index.makeIndex(path("X.IDX"), 10, false);
        std::mt19937 rng(9);
        std::vector<std::string> keys;
        for (int i = 0; i < 1000; ++i) {
            std::string k = randomKey(rng, 10);
            keys.push_back(k);
            index.insertEntry(i + 1, k);
        }
        ASSERT_EQ(index.dataFile().fileLength(), 19);  // 18 pages and the header
        files.failCall(platform::FileCall::Write, failingWrite, platform::kErrWrite);
        index.closeIndex();
        EXPECT_EQ(store.status(), platform::kErrWrite);
        EXPECT_TRUE(index.isOpen());
        files.clearFaults();
        index.closeIndex();
        expectOk();
        const auto check = store::checkIndexFile(posix, path("X.IDX"), 10, false);
        EXPECT_TRUE(check.sound()) << check.problems.front();
        EXPECT_EQ(check.entries, 1000);
    }
}

// Two indexes that share the cache and need more pages than it holds, filled
// once with an open and a close around every operation and once kept open with
// pages written whenever their slot is taken: the files must be the same.
TEST_F(PageCacheTest, KeepingIndexesOpenGivesTheSameFiles) {
    struct Op {
        bool second;
        bool insert;
        std::string key;
        std::int32_t rec;
    };
    std::mt19937 rng(17);
    std::vector<Op> ops;
    std::vector<Op> live;
    for (int i = 0; i < 6000; ++i) {
        const bool second = i % 2 == 1;
        if (i > 3000 && i % 3 == 0 && !live.empty()) {
            const std::size_t at =
                std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng);
            Op op = live[at];
            op.insert = false;
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
            ops.push_back(op);
        } else {
            Op op{second, true, randomKey(rng, second ? 4 : 10), i + 1};
            ops.push_back(op);
            live.push_back(op);
        }
    }
    auto run = [&](const std::string& a, const std::string& b, bool reopenEachTime) {
        IndexFile first(store);
        IndexFile second(store);
        first.makeIndex(path(a), 10, true);
        first.closeIndex();
        second.makeIndex(path(b), 4, false);
        second.closeIndex();
        if (!reopenEachTime) {
            first.openIndex(path(a), 10, true);
            second.openIndex(path(b), 4, false);
        }
        for (const Op& op : ops) {
            IndexFile& index = op.second ? second : first;
            if (reopenEachTime) {
                index.openIndex(path(op.second ? b : a), op.second ? 4 : 10, !op.second);
                ASSERT_EQ(store.status(), 0);
            }
            std::string k = op.key;
            std::int32_t rec = op.rec;
            if (op.insert) {
                index.insertEntry(rec, k);
            } else {
                index.removeEntry(rec, k);
            }
            ASSERT_EQ(store.status(), 0);
            if (reopenEachTime) {
                index.closeIndex();
                ASSERT_EQ(store.status(), 0);
            }
        }
        if (!reopenEachTime) {
            first.flushIndex();  // a flush on the way changes nothing either
            first.closeIndex();
            second.closeIndex();
            ASSERT_EQ(store.status(), 0);
        }
    };
    run("A1.IDX", "B1.IDX", true);
    const int callsReopening = files.callCount();
    files.resetCounts();
    run("A2.IDX", "B2.IDX", false);
    EXPECT_LT(files.callCount(), callsReopening / 4);
    EXPECT_EQ(bytes("A1.IDX"), bytes("A2.IDX"));
    EXPECT_EQ(bytes("B1.IDX"), bytes("B2.IDX"));
    const auto checkA = store::checkIndexFile(posix, path("A2.IDX"), 10, true);
    const auto checkB = store::checkIndexFile(posix, path("B2.IDX"), 4, false);
    EXPECT_TRUE(checkA.sound());
    EXPECT_TRUE(checkB.sound());
    // More than the cache holds: slots were taken over from the other index.
    EXPECT_GT(checkA.pages + checkB.pages, 42);
}

TEST_F(PageCacheTest, AnIndexStopsAtThirtyTwoThousandSevenHundredSixtySevenPages) {
    struct Case {
        const char* name;
        std::int32_t records;  // file length in records before the insertion
        bool fits;
    };
    // A full one-page tree: the next insertion needs two pages (a split and a root).
    const Case cases[] = {
        {"two page numbers left", 32766, true},
        {"one page number left", 32767, false},
        {"none left", 32768, false},
    };
    const std::size_t r = store::pageRecordSize(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            IndexFile index(store);
            index.makeIndex(path("BIG.IDX"), 1, true);
            for (int i = 0; i < 80; ++i) {
                std::string k = fixture::key({i});
                index.insertEntry(i + 1, k);
            }
            index.closeIndex();
        }
        // Pages 2 .. records-1 stand for a tree grown elsewhere; the file is sparse.
        ASSERT_EQ(::truncate(path("BIG.IDX").c_str(), static_cast<off_t>(c.records * r)), 0);
        const auto before = headOf("BIG.IDX", 2 * r);
        IndexFile index(store);
        index.openIndex(path("BIG.IDX"), 1, true);
        expectOk();
        std::string k = fixture::key({200});
        index.insertEntry(81, k);
        if (c.fits) {
            expectOk();
            EXPECT_TRUE(store.result());
            EXPECT_EQ(index.root(), 32767);
        } else {
            EXPECT_EQ(store.status(), store::kStatusIndexFull);
            EXPECT_FALSE(store.result());
            index.closeIndex();
            expectOk();
            EXPECT_EQ(headOf("BIG.IDX", 2 * r), before);
            EXPECT_EQ(sizeOf("BIG.IDX"), static_cast<std::int64_t>(c.records * r));
        }
    }
}

}  // namespace
