// Long random sequences of index operations checked step by step against an
// ordered std::set of (key, record number) pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>

#include "store/index_checker.h"
#include "store/index_file.h"
#include "store/store_fixture.h"

namespace {

using Entry = std::pair<std::string, std::int32_t>;

// The model orders as the index does: keys as unsigned bytes (std::string's
// ordering), a proper prefix first; with duplicates, then the record number.
// Without duplicates the record number takes no part: the model holds the key
// with record number 0 in `first` and keeps the real one in a side map.
class Model {
public:
    explicit Model(bool duplicates) : m_duplicates(duplicates) {}

    // Returns whether the entry was new. With duplicates the whole pair decides; without them the
    // key alone does, so ("a", 5) followed by ("a", 9) gives false and record number 5 stays.
    bool insert(const std::string& k, std::int32_t r) {
        if (m_duplicates) {
            return m_set.insert({k, r}).second;
        }
        if (m_byKey.count(k)) {
            return false;
        }
        // Set and map must change together: real() looks the key up with at(), which throws if the
        // set holds a key that the map lacks.
        m_byKey[k] = r;
        m_set.insert({k, 0});
        return true;
    }
    // Gives back the record number that was stored, or nothing if there was no match. Without
    // duplicates r is ignored: removing ("a", 9) when ("a", 5) is held returns 5.
    std::optional<std::int32_t> remove(const std::string& k, std::int32_t r) {
        if (m_duplicates) {
            return m_set.erase({k, r}) ? std::optional<std::int32_t>(r) : std::nullopt;
        }
        auto it = m_byKey.find(k);
        if (it == m_byKey.end()) {
            return std::nullopt;
        }
        const std::int32_t was = it->second;
        m_byKey.erase(it);
        m_set.erase({k, 0});
        return was;
    }
    // First entry not less than k (a seek compares with record number 0).
    std::set<Entry>::const_iterator seek(const std::string& k) const {
        // With duplicates, negative record numbers sort before this probe: of (k, -2) and (k, 7)
        // the seek finds the second. The random record numbers start at -3, so this case does come
        // up.
        return m_set.lower_bound({k, 0});
    }
    // Turns a set element into what the index should report. Without duplicates the element
    // carries 0, so comparing it directly would give the wrong record number.
    Entry real(std::set<Entry>::const_iterator it) const {
        return m_duplicates ? *it : Entry{it->first, m_byKey.at(it->first)};
    }
    std::vector<Entry> all() const {
        std::vector<Entry> v;
        for (auto it = m_set.begin(); it != m_set.end(); ++it) {
            v.push_back(real(it));
        }
        return v;
    }
    const std::set<Entry>& set() const { return m_set; }

private:
    bool m_duplicates;
    std::set<Entry> m_set;
    std::map<std::string, std::int32_t> m_byKey;
};

struct Sequence {
    int keyLength;
    bool duplicates;
    std::uint32_t seed;
    int steps;
    int minDepth;  // the sequence must grow the tree at least this deep
};

class IndexModelTest : public fixture::StoreTest, public ::testing::WithParamInterface<Sequence> {};

// Each step draws one operation, applies it to the model and the index, and compares result, key
// and record number. The model's `position` stands for the entry the index is on.
TEST_P(IndexModelTest, AgreesWithAnOrderedSet) {
    const Sequence seq = GetParam();
    std::mt19937 rng(seq.seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // About half the key bytes come from here. 0x7F and 0x80 sit on either side of the sign bit,
    // where a signed comparison would order keys wrongly.
    const unsigned char edges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    auto randomKey = [&] {
        // Lengths run from the empty key to two bytes more than the index stores, so cutting is
        // exercised too.
        std::string k(static_cast<std::size_t>(uniform(0, seq.keyLength + 2)), '\0');
        for (char& c : k) {
            c = static_cast<char>(uniform(0, 1) ? edges[uniform(0, 5)] : uniform(0, 255));
        }
        return k;
    };
    // The model does no cutting of its own, so keys have to pass through here before they reach
    // it.
    auto cut = [&](std::string k) {
        if (k.size() > static_cast<std::size_t>(seq.keyLength)) {
            k.resize(static_cast<std::size_t>(seq.keyLength));
        }
        return k;
    };

    const std::string file = path("MODEL.IDX");
    auto index = std::make_unique<store::IndexFile>(store);
    index->makeIndex(file, seq.keyLength, seq.duplicates);
    ASSERT_EQ(store.status(), 0);
    Model model(seq.duplicates);
    std::vector<Entry> inserted;  // candidates for removal, possibly stale
    // Empty means on no entry: a step forward then expects the first entry, a step backward the
    // last.
    std::optional<std::set<Entry>::const_iterator> position;
    int deepest = 0;

    auto reopenAndCompare = [&](const char* when) {
        SCOPED_TRACE(when);
        // Closing first puts the whole tree into the file, which is what the checker reads.
        index->closeIndex();
        ASSERT_EQ(store.status(), 0);
        const auto check = store::checkIndexFile(posix, file, seq.keyLength, seq.duplicates);
        // The message is evaluated only on failure, so front() is not called on the empty problem
        // list of a sound file.
        ASSERT_TRUE(check.sound()) << check.problems.front();
        ASSERT_EQ(check.entries, static_cast<std::int64_t>(model.set().size()));
        deepest = std::max(deepest, check.depth);
        index = std::make_unique<store::IndexFile>(store);
        index->openIndex(file, seq.keyLength, seq.duplicates);
        ASSERT_EQ(store.status(), 0);
        ASSERT_EQ(fixture::entriesOf(*index, store), model.all());
        // A freshly opened index that has been walked to its end is on no entry, and the model has
        // to agree.
        position.reset();
    };

    for (int step = 0; step < seq.steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Grow for the first half, shrink to nearly nothing in the second.
        const bool growing = step < seq.steps / 2;
        const int roll = uniform(0, 99);
        // While growing, rolls 0..54 insert, 55..69 remove, 70..79 seek and 80..99 step. While
        // shrinking the bounds are 0..11, 12..71, 72..81 and 82..99.
        const int insertShare = growing ? 55 : 12;
        const int removeShare = growing ? 15 : 60;
        std::int32_t rec = 0;
        std::string k;
        if (roll < insertShare) {
            k = randomKey();
            rec = uniform(-3, 30000);
            const std::string stored = cut(k);
            // `stored` is taken before the call because insertEntry cuts k in place, which the
            // check on k below confirms.
            const bool added = model.insert(stored, rec);
            index->insertEntry(rec, k);
            ASSERT_TRUE(store.errorFree()) << store.status();
            ASSERT_EQ(k, stored);
            ASSERT_EQ(store.result(), added);
            if (added) {
                inserted.push_back({stored, rec});
            }
            // An insertion loses the position even when it was refused, so the next step starts
            // from an end again.
            position.reset();
        } else if (roll < insertShare + removeShare) {
            Entry target;
            // Nine times in ten a known pair is removed. It can be stale, because a random removal
            // may have taken it already; the model then decides what to expect.
            if (!inserted.empty() && uniform(0, 9) > 0) {
                const std::size_t i =
                    static_cast<std::size_t>(uniform(0, static_cast<int>(inserted.size()) - 1));
                target = inserted[i];
                // The order of the candidates does not matter, so the last one fills the gap
                // instead of shifting the rest.
                inserted[i] = inserted.back();
                inserted.pop_back();
            } else {
                target = {randomKey(), uniform(-3, 30000)};
            }
            k = target.first;
            rec = target.second;
            const auto removed = model.remove(cut(k), rec);
            index->removeEntry(rec, k);
            ASSERT_TRUE(store.errorFree()) << store.status();
            ASSERT_EQ(store.result(), removed.has_value());
            if (removed) {
                // rec is also an output: without duplicates a stale pair can name another record
                // number than the one removed.
                ASSERT_EQ(rec, *removed);
            }
            position.reset();
        } else if (roll < insertShare + removeShare + 10) {
            k = randomKey();
            const auto it = model.seek(cut(k));
            index->seekKey(rec, k);
            ASSERT_TRUE(store.errorFree()) << store.status();
            ASSERT_EQ(store.result(), it != model.set().end());
            if (it != model.set().end()) {
                ASSERT_EQ(Entry(k, rec), model.real(it));
                position = it;
            } else {
                // A seek past the last entry leaves no position, so the next step forward expects
                // the first entry.
                position.reset();
            }
        } else {
            const bool forward = roll % 2 == 0;
            std::optional<std::set<Entry>::const_iterator> next;
            const auto& s = model.set();
            if (forward) {
                // From the last entry this yields end(), `next` stays empty, and the step after it
                // starts over at the first entry.
                auto it = position ? std::next(*position) : s.begin();
                if (it != s.end()) {
                    next = it;
                }
            } else if (position ? *position != s.begin() : !s.empty()) {
                // The condition rules out begin() and the empty set, so there is an element before
                // the iterator. Without a position, the one before end() is the last entry.
                next = std::prev(position ? *position : s.end());
            }
            if (forward) {
                index->nextEntry(rec, k);
            } else {
                index->previousEntry(rec, k);
            }
            ASSERT_TRUE(store.errorFree()) << store.status();
            ASSERT_EQ(store.result(), next.has_value());
            if (next) {
                ASSERT_EQ(Entry(k, rec), model.real(*next));
            }
            position = next;
        }
        if ((step + 1) % 3000 == 0) {
            reopenAndCompare("reopened");
        }
    }
    reopenAndCompare("at the end");
    // Depth is sampled only at the reopenings, so this is the deepest tree seen at those points.
    EXPECT_GE(deepest, seq.minDepth);
}

// Test names may hold only letters, digits and underscores, and must differ within the suite: the
// first sequence becomes key1_duplicates_11.
std::string sequenceName(const ::testing::TestParamInfo<Sequence>& p) {
    return "key" + std::to_string(p.param.keyLength) +
           (p.param.duplicates ? "_duplicates_" : "_unique_") + std::to_string(p.param.seed);
}

// One-byte keys without duplicates allow just 257 entries, the empty key included, so that
// sequence asks for a depth of only 1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IndexModelTest,
    ::testing::Values(Sequence{1, true, 11, 24000, 3}, Sequence{1, false, 12, 6000, 1},
                      Sequence{2, true, 13, 12000, 2}, Sequence{3, false, 14, 60000, 3},
                      Sequence{5, true, 15, 12000, 2}, Sequence{7, false, 16, 12000, 2},
                      Sequence{10, true, 17, 24000, 3}, Sequence{10, false, 18, 40000, 3}),
    sequenceName);

}  // namespace
