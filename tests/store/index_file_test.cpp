/*
 * Drives the ordered index through its public calls, then reads the raw bytes of the file to see
 * which page the keys landed on. The insert and remove helpers pair number v with record number
 * 1000 + v, so a page read back can be checked against itself. Calls report through the shared
 * store: its status tells of errors, its result whether an entry was found, added or removed. Raw
 * bytes and the checker see the file and not memory, so the index is flushed or closed before
 * either is used.
 */
#include "store/index_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "store/byte_order.h"
#include "store/index_checker.h"
#include "store/store_fixture.h"
#include "store/store_status.h"

namespace {

using fixture::entriesOf;
using fixture::key;
using store::IndexFile;

class IndexFileTest : public fixture::StoreTest {
protected:
    static constexpr int kL = 10;
    // Bytes in a page with 10-byte keys: 5 for the count and leftmost child, then 80 entries of 19
    // bytes, 5 + 80 * 19 = 1525.
    static constexpr std::size_t kR = 1525;

    // A 10-byte key of the book's kind: a big-endian number, then zeros.
    static std::string numberKey(int v) {
        std::string k(kL, '\0');
        // The high byte goes first so that comparing bytes gives the order of the numbers: 255 is
        // 00 00 00 FF and sorts before 256, 00 00 01 00.
        k[0] = static_cast<char>((v >> 24) & 0xFF);
        k[1] = static_cast<char>((v >> 16) & 0xFF);
        k[2] = static_cast<char>((v >> 8) & 0xFF);
        k[3] = static_cast<char>(v & 0xFF);
        return k;
    }
    // Inverse of numberKey. Without the unsigned casts a byte such as 0xE8 could be sign-extended
    // and spoil the higher bytes.
    static int numberOf(const std::string& k) {
        return (static_cast<unsigned char>(k[0]) << 24) | (static_cast<unsigned char>(k[1]) << 16) |
               (static_cast<unsigned char>(k[2]) << 8) | static_cast<unsigned char>(k[3]);
    }

    void insert(IndexFile& index, int v) {
        std::string k = numberKey(v);
        index.insertEntry(1000 + v, k);
        ASSERT_TRUE(store.errorFree()) << store.status();
        ASSERT_TRUE(store.result()) << v;
    }
    // Expects the entry to be there. The record number matters in an index with duplicates, where
    // key and number together name the entry.
    void remove(IndexFile& index, int v) {
        std::string k = numberKey(v);
        std::int32_t rec = 1000 + v;
        index.removeEntry(rec, k);
        ASSERT_TRUE(store.errorFree()) << store.status();
        ASSERT_TRUE(store.result()) << v;
        EXPECT_EQ(rec, 1000 + v);
    }

    // One page as read straight from the file's bytes (format of the page record).
    struct RawPage {
        int n = 0;
        // The child to the left of the first key; children[i] is the one to the right of keys[i].
        // In a leaf it is 0.
        std::int32_t leftmost = 0;
        std::vector<int> keys;
        std::vector<std::int32_t> children;
    };
    // Works on a copy of the file's bytes, so the index must have been flushed or closed before.
    // Fits only entries written by insert(), because it expects record number 1000 + v beside key
    // v.
    RawPage rawPage(const std::vector<std::uint8_t>& file, int page) const {
        RawPage p;
        const std::size_t base = static_cast<std::size_t>(page) * kR;
        p.n = file.at(base);
        p.leftmost = store::getInt32(file, base + 1);
        for (int i = 0; i < p.n; ++i) {
            // An entry holds the record number at +0, the child page at +4, the key length at +8
            // and the key from +9, 19 bytes in total. The first entry of page 3 starts at 3 * 1525
            // + 5 = 4580.
            const std::size_t at = base + 5 + static_cast<std::size_t>(i) * (kL + 9);
            EXPECT_EQ(store::getInt32(file, at) - 1000,
                      numberOf(std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 9),
                                           file.begin() + static_cast<std::ptrdiff_t>(at + 19))));
            EXPECT_EQ(file.at(at + 8), kL);
            p.children.push_back(store::getInt32(file, at + 4));
            p.keys.push_back(
                numberOf(std::string(file.begin() + static_cast<std::ptrdiff_t>(at + 9),
                                     file.begin() + static_cast<std::ptrdiff_t>(at + 19))));
        }
        return p;
    }
    static std::vector<int> range(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) {
            v.push_back(i);
        }
        return v;
    }
    struct Header {
        std::int32_t firstFree, freeCount, root;
        std::uint16_t recordSize;
    };
    // The header lies at the start of page 0, which is why tree pages are numbered from 1.
    static Header header(const std::vector<std::uint8_t>& file) {
        return {store::getInt32(file, 0), store::getInt32(file, 4), store::getInt32(file, 8),
                store::getUint16(file, 12)};
    }
};

// Page 1 is full with 80 entries, so the 81st key splits it: 1..40 stay, 42..81 move to the new
// page 2, and 41 goes up into the new root, page 3. With the header page that makes four pages.
TEST_F(IndexFileTest, EightyOneAscendingKeysSplitTheRoot) {
    IndexFile index(store);
    index.makeIndex(path("PLANDAT.IDX"), kL, true);
    expectOk();
    for (int v = 1; v <= 81; ++v) {
        insert(index, v);
    }
    index.closeIndex();
    expectOk();
    const auto file = bytes("PLANDAT.IDX");
    ASSERT_EQ(file.size(), 4 * kR);
    const Header h = header(file);
    EXPECT_EQ(h.firstFree, -1);
    EXPECT_EQ(h.freeCount, 0);
    EXPECT_EQ(h.root, 3);
    EXPECT_EQ(h.recordSize, 1525);

    // The root page byte for byte: n = 1, leftmost child 1, entry 1 = (1041, child 2, key 41).
    const std::vector<std::uint8_t> rootStart(file.begin() + 3 * kR, file.begin() + 3 * kR + 24);
    // Numbers are little-endian: 11 04 00 00 is 0x0411 = 1041, and 0A is the key length. The key's
    // own bytes are big-endian, 00 00 00 29 for 41.
    const std::vector<std::uint8_t> expectedRoot = {0x01, 0x01, 0x00, 0x00, 0x00, 0x11, 0x04, 0x00,
                                                    0x00, 0x02, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00,
                                                    0x00, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(rootStart, expectedRoot);
    // Bytes without meaning are zero: everything after the root's one entry.
    for (std::size_t i = 3 * kR + 24; i < 4 * kR; ++i) {
        ASSERT_EQ(file[i], 0) << i;
    }

    const RawPage left = rawPage(file, 1);
    const RawPage right = rawPage(file, 2);
    EXPECT_EQ(left.keys, range(1, 40));
    EXPECT_EQ(right.keys, range(42, 81));
    EXPECT_EQ(left.leftmost, 0);
    EXPECT_EQ(right.leftmost, 0);
    EXPECT_EQ(rawPage(file, 3).keys, std::vector<int>{41});

    const auto check = store::checkIndexFile(posix, path("PLANDAT.IDX"), kL, true);
    EXPECT_TRUE(check.sound()) << check.problems.front();
    EXPECT_EQ(check.entries, 81);
    EXPECT_EQ(check.depth, 2);
}

// A leaf that falls below 40 entries takes one from a neighbour that can spare it, and otherwise
// merges with it. Either way the entry in the parent takes part.
TEST_F(IndexFileTest, RemovalBorrowsAndMergesAndFreedPagesAreReused) {
    struct Case {
        const char* name;
        int extra;            // inserted after the 81 ascending keys
        int first, second;    // removed: the first borrows, the second merges
        int rootAfterBorrow;  // the separator after the borrow
        std::vector<int> keysAfterMerge;
    };
    std::vector<int> fromLeft = range(3, 82);
    std::vector<int> fromRight = range(0, 79);
    // First case: the leaves hold 1..40 and 42..82. Removing 1 pulls 41 down and sends 42 up,
    // leaving 40 in each. Removing 2 leaves 39 beside 40, so they merge with the separator: 39 + 1
    // + 40 = 80, the keys 3..82. The second case mirrors this at the upper end.
    const Case cases[] = {
        {"short leaf with a right neighbour", 82, 1, 2, 42, fromLeft},
        {"short last leaf with a left neighbour", 0, 81, 80, 40, fromRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexFile index(store);
        index.makeIndex(path("X.IDX"), kL, true);
        for (int v = 1; v <= 81; ++v) {
            insert(index, v);
        }
        // Gives the neighbour a 41st entry, the one it can spare; without it the first removal
        // would already merge.
        insert(index, c.extra);
        remove(index, c.first);
        index.flushIndex();
        expectOk();
        auto file = bytes("X.IDX");
        EXPECT_EQ(header(file).root, 3);
        EXPECT_EQ(rawPage(file, 3).keys, std::vector<int>{c.rootAfterBorrow});
        EXPECT_EQ(rawPage(file, 1).n, 40);
        EXPECT_EQ(rawPage(file, 2).n, 40);

        remove(index, c.second);
        index.flushIndex();
        file = bytes("X.IDX");
        // Page 2 went first (the merge), then the emptied root page 3.
        EXPECT_EQ(header(file).root, 1);
        EXPECT_EQ(header(file).firstFree, 3);
        EXPECT_EQ(header(file).freeCount, 2);
        // A freed page starts with the number of the next freed page, and -1 ends the chain:
        // header to 3, 3 to 2, 2 to the end.
        EXPECT_EQ(store::getInt32(file, 3 * kR), 2);
        EXPECT_EQ(store::getInt32(file, 2 * kR), -1);
        EXPECT_EQ(rawPage(file, 1).keys, c.keysAfterMerge);

        // The full page splits into the freed pages, last freed first.
        insert(index, 1000);
        index.closeIndex();
        expectOk();
        file = bytes("X.IDX");
        // Still four pages: the split used up the two freed ones and appended none.
        EXPECT_EQ(file.size(), 4 * kR);
        EXPECT_EQ(header(file).firstFree, -1);
        EXPECT_EQ(header(file).freeCount, 0);
        EXPECT_EQ(header(file).root, 2);
        EXPECT_EQ(rawPage(file, 2).leftmost, 1);
        EXPECT_EQ(rawPage(file, 2).children, std::vector<std::int32_t>{3});
        const auto check = store::checkIndexFile(posix, path("X.IDX"), kL, true);
        EXPECT_TRUE(check.sound()) << check.problems.front();
        EXPECT_EQ(check.entries, 81);
    }

    // Inner pages borrow and merge too, carrying the children along. Ascending
    // keys make three levels with two inner pages of about 40 entries; extra keys
    // in the leaves at one end split them, so that inner page grows to about 70.
    // Emptying the tree from the other end makes the inner page there short
    // beside that fuller neighbour (on its left or on its right), and later merge.
    struct InnerCase {
        const char* name;
        bool extrasLow;  // extras at the low end, removal from the top
    };
    for (const InnerCase c : {InnerCase{"short last inner page, fuller left neighbour", true},
                              InnerCase{"short first inner page, fuller right neighbour", false}}) {
        SCOPED_TRACE(c.name);
        IndexFile index(store);
        index.makeIndex(path("INNER.IDX"), kL, true);
        constexpr int kBase = 3600;  // keys 0, 4, ..., 14396
        constexpr int kSpan = 1600;  // about ten leaves
        std::vector<int> present;
        for (int i = 0; i < kBase; ++i) {
            insert(index, 4 * i);
            present.push_back(4 * i);
        }
        for (int v = 1; v < kSpan; ++v) {
            // Multiples of 4 are already in the index, so the extras fill the gaps between them,
            // 1200 in number. At the high end they run down from 14399; 14400 - v is never a
            // multiple of 4 here either.
            if (v % 4 != 0) {
                const int extra = c.extrasLow ? v : 4 * kBase - v;
                insert(index, extra);
                present.push_back(extra);
            }
        }
        // The extras were appended out of order, and the removal below relies on the smallest key
        // being in front and the largest at the back.
        std::sort(present.begin(), present.end());
        int depth = 0;
        for (int removed = 0; !present.empty(); ++removed) {
            const int v = c.extrasLow ? present.back() : present.front();
            remove(index, v);
            present.erase(c.extrasLow ? present.end() - 1 : present.begin());
            // Checking reads the whole file, so it is done after the first removal, then after
            // each further 40, and once more when the last key is gone.
            if (removed % 40 != 0 && !present.empty()) {
                continue;
            }
            index.flushIndex();
            expectOk();
            const auto check = store::checkIndexFile(posix, path("INNER.IDX"), kL, true);
            ASSERT_TRUE(check.sound()) << removed << ": " << check.problems.front();
            ASSERT_EQ(check.entries, static_cast<std::int64_t>(present.size()));
            // The tree gets lower as it empties, so the greatest depth seen has to be remembered.
            depth = std::max(depth, check.depth);
        }
        EXPECT_EQ(depth, 3);
        EXPECT_TRUE(entriesOf(index, store).empty());
    }
}

// The last removal frees the root page itself. Root 0 stands for an empty tree, and the next
// insertion must build a new root from the freed page.
TEST_F(IndexFileTest, RemovingTheLastEntryEmptiesTheTree) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), kL, false);
    insert(index, 5);
    insert(index, 6);
    remove(index, 6);
    remove(index, 5);
    EXPECT_EQ(index.root(), 0);
    EXPECT_EQ(index.dataFile().freeCount(), 1);
    std::int32_t rec = 0;
    std::string k;
    index.nextEntry(rec, k);
    expectOk();
    EXPECT_FALSE(store.result());
    insert(index, 7);
    EXPECT_EQ(index.root(), 1);  // the freed page again
    EXPECT_EQ(index.dataFile().freeCount(), 0);
    // Pages 0 and 1: the file did not grow for the new root.
    EXPECT_EQ(index.dataFile().fileLength(), 2);
}

// Finding nothing in an empty index is an ordinary outcome: the result is false while the status
// stays 0.
TEST_F(IndexFileTest, EmptyIndexHasNoEntries) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), kL, true);
    std::int32_t rec = 0;
    std::string k = numberKey(3);
    index.seekKey(rec, k);
    expectOk();
    EXPECT_FALSE(store.result());
    index.nextEntry(rec, k);
    EXPECT_FALSE(store.result());
    index.previousEntry(rec, k);
    EXPECT_FALSE(store.result());
    EXPECT_EQ(index.depth(), 0);
}

// One step past an end reports false and leaves the index on no entry; the step after that enters
// again, at the first entry going forward and at the last going backward.
TEST_F(IndexFileTest, SteppingPastEitherEndWrapsAround) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), kL, false);
    for (int v = 1; v <= 200; ++v) {
        insert(index, v);
    }
    std::int32_t rec = 0;
    std::string k = numberKey(199);
    index.seekKey(rec, k);
    ASSERT_TRUE(store.result());
    index.nextEntry(rec, k);
    EXPECT_EQ(numberOf(k), 200);
    index.nextEntry(rec, k);
    expectOk();
    EXPECT_FALSE(store.result());
    // Depth follows the current position and not the height of the tree: 200 entries are still
    // there, but the index is on none of them.
    EXPECT_EQ(index.depth(), 0);
    index.nextEntry(rec, k);
    EXPECT_TRUE(store.result());
    EXPECT_EQ(numberOf(k), 1);
    index.previousEntry(rec, k);
    EXPECT_FALSE(store.result());
    index.previousEntry(rec, k);
    EXPECT_TRUE(store.result());
    EXPECT_EQ(numberOf(k), 200);
    EXPECT_EQ(rec, 1200);
}

TEST_F(IndexFileTest, DuplicatesComeInOrderOfRecordNumber) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), 3, true);
    // Enough equal keys to spread them over several pages.
    for (std::int32_t r : {50, 7, 300, 12, 99}) {
        // The five blocks of record numbers, such as 5000..5039 and 700..739, do not overlap and
        // arrive unsorted, so the order found later comes from the index.
        for (int copy = 0; copy < 40; ++copy) {
            std::string k = key({1, 2, 3});
            index.insertEntry(r * 100 + copy, k);
            ASSERT_TRUE(store.result());
        }
    }
    std::string k = key({1, 2, 3});
    index.insertEntry(700, k);  // the same pair again is refused
    expectOk();
    EXPECT_FALSE(store.result());
    std::int32_t rec = 0;
    k = key({1, 2, 3});
    index.seekKey(rec, k);
    EXPECT_TRUE(store.result());
    // Of 200 equal keys the seek finds the one with the smallest record number, 7 * 100 + 0.
    EXPECT_EQ(rec, 700);
    std::int32_t previous = rec;
    // Starts at 1 because the seek already delivered the first entry; 5 * 40 = 200 are expected.
    int count = 1;
    while (true) {
        index.nextEntry(rec, k);
        // The walk has to stop at the first false result, because a further step would begin again
        // at the first entry.
        if (!store.result()) {
            break;
        }
        EXPECT_GT(rec, previous);
        previous = rec;
        ++count;
    }
    EXPECT_EQ(count, 200);
}

TEST_F(IndexFileTest, WithoutDuplicatesAnEqualKeyIsRefused) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), kL, false);
    for (int v = 1; v <= 100; ++v) {
        insert(index, v);
    }
    index.flushIndex();
    // Taken after a flush, so that the comparison at the end shows only what the refused insertion
    // changed.
    const auto before = bytes("X.IDX");
    std::string k = numberKey(50);
    index.insertEntry(4711, k);
    expectOk();
    EXPECT_FALSE(store.result());
    std::int32_t rec = 0;
    k = numberKey(50);
    index.seekKey(rec, k);
    // The entry keeps its first record number, 1000 + 50; the refused 4711 does not replace it.
    EXPECT_EQ(rec, 1050);
    index.flushIndex();
    EXPECT_EQ(bytes("X.IDX"), before);
}

TEST_F(IndexFileTest, KeysAreCutAndComparedAsUnsignedBytes) {
    IndexFile index(store);
    index.makeIndex(path("X.IDX"), 3, false);
    struct Insert {
        std::string key;
        std::int32_t rec;
    };
    // As signed bytes 0x80 would be -128 and sort before 0x7F. The four-byte key is cut to 01 02
    // 03, the longest this index stores.
    const Insert inserts[] = {
        {key({0x80}), 1},       {key({0x7F, 0xFF}), 2},       {key({0x01, 0x02, 0x03, 0x04}), 3},
        {key({0x01, 0x02}), 4}, {key({0xFF, 0xFF, 0xFF}), 5}, {key({0x00}), 6},
    };
    // Copied on purpose: insertEntry may shorten the key it is given, and the table is const.
    for (auto i : inserts) {
        index.insertEntry(i.rec, i.key);
        ASSERT_TRUE(store.result());
    }
    // Cut in place: the caller's variable holds what was stored.
    std::string longKey = key({0x01, 0x02, 0x03, 0x09});
    // The key is cut even though the insertion is then refused.
    index.insertEntry(9, longKey);
    EXPECT_EQ(longKey, key({0x01, 0x02, 0x03}));
    EXPECT_FALSE(store.result());  // equal to the cut key of record 3

    const auto all = entriesOf(index, store);
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {key({0x00}), 6},       {key({0x01, 0x02}), 4}, {key({0x01, 0x02, 0x03}), 3},
        {key({0x7F, 0xFF}), 2}, {key({0x80}), 1},       {key({0xFF, 0xFF, 0xFF}), 5},
    };
    EXPECT_EQ(all, expected);

    std::int32_t rec = 0;
    std::string k = key({0x01, 0x02, 0x00});  // after the prefix 01 02, before 01 02 03
    index.seekKey(rec, k);
    EXPECT_EQ(rec, 3);
    k = key({0xFF, 0xFF, 0xFF, 0x00});
    // The key is cut before the search. At its full four bytes it would sort after FF FF FF, and
    // nothing would be found.
    index.seekKey(rec, k);
    EXPECT_EQ(rec, 5);
    k = key({0xFF, 0xFF, 0xFF});
    // The step starts from the entry the last seek found, which is the final one, so there is
    // nothing after it.
    index.nextEntry(rec, k);
    EXPECT_FALSE(store.result());
}

TEST_F(IndexFileTest, CloseAndOpenGiveTheSameOrder) {
    // Equal keys come in order of record number, so sorting the pairs gives the order.
    std::vector<std::pair<std::string, std::int32_t>> expected;
    std::vector<std::pair<std::string, std::int32_t>> before;
    {
        IndexFile index(store);
        index.makeIndex(path("X.IDX"), kL, true);
        for (int i = 0; i < 5000; ++i) {
            // 1201 is prime and does not divide 7919, so the keys come scattered (0, 713, 225,
            // ...) and repeat after 1201 insertions. 5000 insertions give each key four or five
            // record numbers.
            std::string k = numberKey((i * 7919) % 1201);
            expected.emplace_back(k, i);
            index.insertEntry(i, k);
        }
        // Read before closing, to compare the order in the live index as well as the order read
        // back from the file.
        before = entriesOf(index, store);
        index.closeIndex();
        expectOk();
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(before, expected);
    IndexFile index(store);
    index.openIndex(path("X.IDX"), kL, true);
    expectOk();
    EXPECT_EQ(entriesOf(index, store), expected);
}

TEST_F(IndexFileTest, MakeAndOpenCheckKeyLengthAndRecordSize) {
    {
        IndexFile index(store);
        // Leaves a sound file with key length 4 behind, which the open cases below then try with
        // other lengths.
        index.makeIndex(path("K4.IDX"), 4, false);
        index.closeIndex();
    }
    struct Case {
        const char* name;
        bool make;
        int keyLength;
        store::StoreStatus status;
    };
    // The longest key length the index takes is 10. A length of 10 is valid in itself, so the last
    // case gets past that check and fails because the file was made for 4.
    const Case cases[] = {
        {"make with key length 11", true, 11, store::kStatusKeyTooLong},
        {"make with key length 0", true, 0, store::kStatusKeyTooLong},
        {"open with key length 11", false, 11, store::kStatusKeyTooLong},
        {"open with another key length", false, 10, store::kStatusIndexSizeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexFile index(store);
        if (c.make) {
            index.makeIndex(path("BAD.IDX"), c.keyLength, false);
        } else {
            index.openIndex(path("K4.IDX"), c.keyLength, false);
        }
        EXPECT_EQ(store.status(), c.status);
        std::string k = key({1});
        // After a failed make or open the object must refuse work with an error instead of acting
        // on a half-opened file.
        index.insertEntry(1, k);
        EXPECT_FALSE(store.errorFree());
        // Closing an index that never opened is allowed and leaves the status at 0.
        index.closeIndex();
        expectOk();
    }
    // The refused attempts must have left the file usable with its true key length.
    IndexFile index(store);
    index.openIndex(path("K4.IDX"), 4, false);
    expectOk();
}

TEST_F(IndexFileTest, WithoutThePageCacheIndexesReportNoMemory) {
    // A store of its own without initPageCache(), apart from the fixture's store.
    store::RecordStore bare(files);
    IndexFile index(bare);
    index.makeIndex(path("X.IDX"), kL, false);
    EXPECT_EQ(bare.status(), store::kStatusNoMemory);
    EXPECT_FALSE(bare.result());
    // The missing cache must be noticed before the file is created, or a useless file would be
    // left behind.
    EXPECT_FALSE(dir.exists("X.IDX"));
    bare.initPageCache();
    EXPECT_EQ(bare.status(), 0);
    EXPECT_TRUE(bare.result());
    // The same index object works once the cache is there; the earlier failure does not stick to
    // it.
    index.makeIndex(path("X.IDX"), kL, false);
    EXPECT_EQ(bare.status(), 0);
}

}  // namespace
