// Damaged index files: every kind of bad bytes stops the operation that meets
// it with the "file damaged" status, never a crash, an overrun or an endless
// loop, and the checker names the damage.

#include <gtest/gtest.h>

#include <functional>

#include "store/byte_order.h"
#include "store/index_checker.h"
#include "store/index_file.h"
#include "store/store_fixture.h"
#include "store/store_status.h"

namespace {

using store::IndexFile;

constexpr std::size_t kR = 1525;

std::string numberKey(int v) {
    std::string k(10, '\0');
    k[2] = static_cast<char>((v >> 8) & 0xFF);
    k[3] = static_cast<char>(v & 0xFF);
    return k;
}

class HostileIndexTest : public fixture::StoreTest {
protected:
    // keys 1..n ascending, closed. With 81: root page 3 over leaves 1 (1..40)
    // and 2 (42..81); with 80: one full leaf, page 1.
    std::vector<std::uint8_t> build(int n) {
        IndexFile index(store);
        index.makeIndex(path("X.IDX"), 10, true);
        for (int v = 1; v <= n; ++v) {
            std::string k = numberKey(v);
            index.insertEntry(v, k);
        }
        index.closeIndex();
        EXPECT_EQ(store.status(), 0);
        return bytes("X.IDX");
    }
    void save(const std::vector<std::uint8_t>& b) {
        dir.write("X.IDX", std::string(b.begin(), b.end()));
    }
    static std::size_t page(int p) { return static_cast<std::size_t>(p) * kR; }
    static std::size_t entry(int p, int i) {
        return page(p) + 5 + static_cast<std::size_t>(i - 1) * 19;
    }
    // Points every child link of page p (a full page of 40 entries) at page t.
    static void linkEveryChild(std::vector<std::uint8_t>& b, int p, std::int32_t t) {
        store::putInt32(b, page(p) + 1, t);
        for (int i = 1; i <= 40; ++i) {
            store::putInt32(b, entry(p, i) + 4, t);
        }
    }
};

struct Damage {
    const char* name;
    int keys;  // the tree to damage
    std::function<void(std::vector<std::uint8_t>&)> patch;
    // The operation that must meet the damage (on the opened index).
    std::function<void(IndexFile&)> meet;
};

void seek(IndexFile& index, int v) {
    std::int32_t rec = 0;
    std::string k = numberKey(v);
    index.seekKey(rec, k);
}
void insert(IndexFile& index, int v) {
    std::string k = numberKey(v);
    index.insertEntry(v, k);
}
void remove(IndexFile& index, int v) {
    std::int32_t rec = v;
    std::string k = numberKey(v);
    index.removeEntry(rec, k);
}

TEST_F(HostileIndexTest, DamageStopsTheOperationThatMeetsIt) {
    const Damage cases[] = {
        {"a page with 81 entries", 81, [](auto& b) { b[page(1)] = 81; },
         [](IndexFile& x) { seek(x, 1); }},
        {"a page with 255 entries", 81, [](auto& b) { b[page(2)] = 255; },
         [](IndexFile& x) { insert(x, 90); }},
        {"a key length byte above the key length", 81, [](auto& b) { b[entry(2, 1) + 8] = 11; },
         [](IndexFile& x) { seek(x, 50); }},
        {"a child page beyond the end of the file", 81,
         [](auto& b) { store::putInt32(b, entry(3, 1) + 4, 99); },
         [](IndexFile& x) { seek(x, 50); }},
        {"a negative child page", 81, [](auto& b) { store::putInt32(b, page(3) + 1, -5); },
         [](IndexFile& x) { remove(x, 3); }},
        {"a tree that runs in a circle", 81, [](auto& b) { linkEveryChild(b, 1, 3); },
         [](IndexFile& x) {
             std::int32_t rec = 0;
             std::string k;
             x.nextEntry(rec, k);
         }},
        {"a leaf that is both children of the root", 81,
         [](auto& b) { store::putInt32(b, entry(3, 1) + 4, 1); },
         [](IndexFile& x) { remove(x, 5); }},
        {"a chain of freed pages that runs in a circle", 80,
         [](auto& b) {
             b.resize(page(3), 0);
             store::putInt32(b, page(2), 2);  // page 2 links to itself
             store::putInt32(b, 0, 2);
             store::putInt32(b, 4, 2);
         },
         [](IndexFile& x) { insert(x, 100); }},
        {"a freed page link beyond the end of the file", 80,
         [](auto& b) {
             b.resize(page(3), 0);
             store::putInt32(b, page(2), 7);
             store::putInt32(b, 0, 2);
             store::putInt32(b, 4, 2);
         },
         [](IndexFile& x) { insert(x, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = build(c.keys);
        c.patch(b);
        save(b);
        EXPECT_FALSE(store::checkIndexFile(posix, path("X.IDX"), 10, true).sound());
        {
            IndexFile index(store);
            index.openIndex(path("X.IDX"), 10, true);
            ASSERT_EQ(store.status(), 0);
            c.meet(index);
            EXPECT_EQ(store.status(), store::kStatusFileDamaged);
            EXPECT_FALSE(store.errorFree());

            // Whatever else is tried reports the damage or works; none of it may
            // crash, overrun or loop.
            std::int32_t rec = 0;
            std::string k;
            for (int i = 0; i < 200; ++i) {
                index.nextEntry(rec, k);
                ASSERT_TRUE(store.status() == 0 || store.status() == store::kStatusFileDamaged);
                if (!store.result()) {
                    break;
                }
            }
            for (int i = 0; i < 200; ++i) {
                index.previousEntry(rec, k);
                ASSERT_TRUE(store.status() == 0 || store.status() == store::kStatusFileDamaged);
                if (!store.result()) {
                    break;
                }
            }
            for (int v : {0, 1, 40, 41, 42, 81, 500}) {
                seek(index, v);
                EXPECT_TRUE(store.status() == 0 || store.status() == store::kStatusFileDamaged);
                insert(index, v + 1000);
                EXPECT_TRUE(store.status() == 0 || store.status() == store::kStatusFileDamaged);
                remove(index, v);
                EXPECT_TRUE(store.status() == 0 || store.status() == store::kStatusFileDamaged);
            }
            index.closeIndex();
        }
    }
}

// A page that is not full enough is damage the checker names, but a removal
// beside it must still work on the pages as they are: when the neighbour of the
// page that became short has fewer entries than it, nothing can move over, and
// the two pages (both under half full) are merged.
TEST_F(HostileIndexTest, ANeighbourWithFewerEntriesIsMergedWith) {
    auto b = build(81);
    b[page(2)] = 2;  // the right leaf keeps only 42 and 43
    save(b);
    EXPECT_FALSE(store::checkIndexFile(posix, path("X.IDX"), 10, true).sound());
    {
        IndexFile index(store);
        index.openIndex(path("X.IDX"), 10, true);
        remove(index, 5);
        expectOk();
        EXPECT_TRUE(store.result());
        std::vector<std::pair<std::string, std::int32_t>> expected;
        for (int v = 1; v <= 43; ++v) {
            if (v != 5) {
                expected.push_back({numberKey(v), v});
            }
        }
        EXPECT_EQ(fixture::entriesOf(index, store), expected);
        index.closeIndex();
        expectOk();
    }
    EXPECT_TRUE(store::checkIndexFile(posix, path("X.IDX"), 10, true).sound());
}

TEST_F(HostileIndexTest, ARootOutsideTheFileIsRefusedOnOpen) {
    for (std::int32_t root : {4, 40000, -1}) {
        SCOPED_TRACE(root);
        auto b = build(81);
        store::putInt32(b, 8, root);
        save(b);
        IndexFile index(store);
        index.openIndex(path("X.IDX"), 10, true);
        EXPECT_EQ(store.status(), store::kStatusFileDamaged);
        seek(index, 1);
        EXPECT_FALSE(store.errorFree());
        index.closeIndex();
        EXPECT_EQ(bytes("X.IDX"), b);  // a refused file is not written to
    }
}

TEST_F(HostileIndexTest, CheckerNamesEachKindOfDamage) {
    struct Case {
        const char* name;
        int keys;
        std::function<void(std::vector<std::uint8_t>&)> patch;
        const char* expected;  // part of the problem text
    };
    const Case cases[] = {
        {"keys out of order", 81, [](auto& b) { b[entry(1, 40) + 9 + 3] = 0xF0; }, "Reihenfolge"},
        {"an underfull page", 81, [](auto& b) { b[page(2)] = 39; }, "mindestens 40"},
        {"a page reached from two parents", 81,
         [](auto& b) {
             // The right leaf is made a page above page 1, which is then reached twice.
             linkEveryChild(b, 2, 1);
         },
         "mehrfach"},
        {"a freed page still in the tree", 81,
         [](auto& b) {
             store::putInt32(b, 0, 2);
             store::putInt32(b, 4, 1);
             store::putInt32(b, page(2), -1);
         },
         "frei und zugleich"},
        {"a page neither in the tree nor freed", 80, [](auto& b) { b.resize(page(3), 0); },
         "weder im Baum"},
        {"a freed count that does not match the chain", 81,
         [](auto& b) { store::putInt32(b, 4, 3); }, "Glieder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = build(c.keys);
        c.patch(b);
        save(b);
        const auto check = store::checkIndexFile(posix, path("X.IDX"), 10, true);
        ASSERT_FALSE(check.sound());
        bool named = false;
        for (const auto& p : check.problems) {
            named = named || p.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(named) << check.problems.front();
    }
    build(81);
    EXPECT_TRUE(store::checkIndexFile(posix, path("X.IDX"), 10, true).sound());
}

}  // namespace
