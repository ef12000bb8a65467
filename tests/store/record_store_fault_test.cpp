// Fault loops: a scenario is run once to count its file calls, then again with
// call 1, 2, 3 ... failing. Every operation must report the failure, nothing may
// crash, and after the caller's retry (as the book does it) the files must hold
// exactly what the completed operations stored, or be found damaged by the
// checker, never silently wrong.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "store/byte_order.h"
#include "store/data_file.h"
#include "store/index_checker.h"
#include "store/index_file.h"
#include "store/store_fixture.h"

namespace {

constexpr int kInjected = platform::kErrAccessDenied;

using Entry = std::pair<std::string, std::int32_t>;

struct IndexOp {
    int which;  // 0: key length 10 with duplicates, 1: key length 4 without
    bool insert;
    std::string key;
    std::int32_t rec;
};

// 1 500 insertions into each of two indexes that together outgrow the cache,
// then 750 removals from each.
std::vector<IndexOp> indexScenario() {
    std::mt19937 rng(5);
    std::vector<IndexOp> ops;
    std::vector<IndexOp> live[2];
    for (int i = 0; i < 3000; ++i) {
        const int which = i % 2;
        std::string k(which == 0 ? 10 : 4, '\0');
        for (char& c : k) {
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        IndexOp op{which, true, k, i + 1};
        ops.push_back(op);
        live[which].push_back(op);
    }
    for (int i = 0; i < 1500; ++i) {
        auto& from = live[i % 2];
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng);
        IndexOp op = from[at];
        op.insert = false;
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        ops.push_back(op);
    }
    return ops;
}

struct Fault {
    std::optional<platform::FileCall> kind;
    int k = 0;  // 0: no fault
    bool persistent = false;
};

// The k to try for a scenario of n calls: all of them when few, else the
// first and last calls (make and close) and an even stride between.
std::vector<int> callsToFail(int n, int budget) {
    std::vector<int> ks;
    const int edge = budget / 4;
    const int stride = n <= budget ? 1 : std::max(1, (n - 2 * edge) / (budget - 2 * edge));
    for (int k = 1; k <= n; ++k) {
        if (k <= edge || k > n - edge || k % stride == 0) {
            ks.push_back(k);
        }
    }
    return ks;
}

class FaultLoopTest : public ::testing::Test {
protected:
    struct Outcome {
        int calls = 0;  // file calls of the whole run
        int reads = 0;
        int writes = 0;
        bool faultHit = false;
        bool damaged = false;  // the checker found the damage
    };

    // Runs the index scenario under `fault` with the book's retry; checks what
    // the files hold afterwards. `mayDamage`: a failed write may leave a freed
    // page off the chain, which the checker must then find.
    Outcome runIndexScenario(const Fault& fault, bool mayDamage) {
        Outcome out;
        support::TempDir dir;
        platform::PosixFileSystem posix;
        platform::FaultyFileSystem files(posix);
        store::RecordStore store(files);
        store.initPageCache();
        const std::string names[2] = {dir.file("A.IDX"), dir.file("B.IDX")};
        const int lengths[2] = {10, 4};
        const bool duplicates[2] = {true, false};
        std::set<Entry> modelA;
        std::map<std::string, std::int32_t> modelB;
        if (fault.k > 0) {
            files.failCall(fault.kind, fault.k, kInjected, fault.persistent);
        }
        bool failedOnce = false;
        bool faultSeen = false;
        // Runs one store call; on failure checks the status, then repeats it once
        // without the fault, as the book's retry dialog does.
        auto withRetry = [&](auto&& call) -> bool {
            call();
            if (store.errorFree()) {
                return true;
            }
            EXPECT_EQ(store.status(), kInjected);
            EXPECT_FALSE(failedOnce) << "a fault that fires once failed twice";
            failedOnce = true;
            faultSeen = faultSeen || files.faultHit();
            if (fault.persistent) {
                return false;
            }
            files.clearFaults();
            call();
            EXPECT_TRUE(store.errorFree()) << store.status();
            return store.errorFree();
        };

        auto indexes = std::array{std::make_unique<store::IndexFile>(store),
                                  std::make_unique<store::IndexFile>(store)};
        bool stopped = false;
        for (int i = 0; i < 2 && !stopped; ++i) {
            stopped =
                !withRetry([&] { indexes[i]->makeIndex(names[i], lengths[i], duplicates[i]); });
        }
        for (const IndexOp& op : m_ops) {
            if (stopped) {
                break;
            }
            store::IndexFile& index = *indexes[static_cast<std::size_t>(op.which)];
            bool wasPresent =
                op.which == 0 ? modelA.count({op.key, op.rec}) > 0 : modelB.count(op.key) > 0;
            bool failedBefore = failedOnce;
            std::int32_t rec = op.rec;
            std::string k = op.key;
            if (!withRetry([&] {
                    rec = op.rec;
                    k = op.key;
                    if (op.insert) {
                        index.insertEntry(rec, k);
                    } else {
                        index.removeEntry(rec, k);
                    }
                })) {
                stopped = true;
                break;
            }
            const bool retried = failedOnce && !failedBefore;
            if (op.insert) {
                // A failed insertion changes nothing, so the repeat is a plain one.
                EXPECT_EQ(store.result(), !wasPresent);
                if (store.result()) {
                    if (op.which == 0) {
                        modelA.insert({op.key, op.rec});
                    } else {
                        modelB[op.key] = op.rec;
                    }
                }
            } else {
                // A removal that failed on giving a page back had already taken
                // the entry out; its repeat finds nothing.
                if (!(retried && mayDamage)) {
                    EXPECT_EQ(store.result(), wasPresent);
                }
                if (op.which == 0) {
                    modelA.erase({op.key, op.rec});
                } else {
                    modelB.erase(op.key);
                }
            }
        }
        if (stopped) {
            // For good: what follows must report its failures and not crash.
            EXPECT_TRUE(fault.persistent);
            for (auto& index : indexes) {
                const bool open = index->isOpen();
                index->closeIndex();
                if (open) {
                    EXPECT_FALSE(store.errorFree());
                    EXPECT_EQ(store.status(), kInjected);
                }
            }
            out.calls = files.callCount();
            out.faultHit = faultSeen || files.faultHit();
            indexes[0].reset();
            indexes[1].reset();
            for (int i = 0; i < 2; ++i) {
                (void)store::checkIndexFile(posix, names[i], lengths[i], duplicates[i]);
            }
            return out;
        }
        for (auto& index : indexes) {
            withRetry([&] { index->closeIndex(); });
        }
        out.faultHit = faultSeen || files.faultHit();
        out.calls = files.callCount();
        out.reads = files.callCount(platform::FileCall::Read);
        out.writes = files.callCount(platform::FileCall::Write);

        // What a restart finds.
        std::vector<Entry> expected[2];
        expected[0].assign(modelA.begin(), modelA.end());
        for (const auto& [k, r] : modelB) {
            expected[1].push_back({k, r});
        }
        for (int i = 0; i < 2; ++i) {
            const auto check = store::checkIndexFile(posix, names[i], lengths[i], duplicates[i]);
            if (!check.sound()) {
                EXPECT_TRUE(mayDamage) << check.problems.front();
                out.damaged = true;
                continue;
            }
            store::RecordStore fresh(posix);
            fresh.initPageCache();
            store::IndexFile reopened(fresh);
            reopened.openIndex(names[i], lengths[i], duplicates[i]);
            EXPECT_EQ(fresh.status(), 0);
            EXPECT_EQ(fixture::entriesOf(reopened, fresh), expected[i]);
        }
        return out;
    }

    std::vector<IndexOp> m_ops = indexScenario();
};

TEST_F(FaultLoopTest, IndexesSurviveEveryFailingRead) {
    const Outcome clean = runIndexScenario({}, false);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(clean.reads, 10);  // pages were evicted and read again
    for (int k : callsToFail(clean.reads, 20)) {
        SCOPED_TRACE("read " + std::to_string(k));
        const Outcome o = runIndexScenario({platform::FileCall::Read, k, false}, false);
        EXPECT_TRUE(o.faultHit);
        EXPECT_FALSE(o.damaged);
        if (HasFailure()) {
            break;
        }
    }
}

TEST_F(FaultLoopTest, IndexesReportEveryFailingCallAndStayTrustworthy) {
    const Outcome clean = runIndexScenario({}, false);
    ASSERT_FALSE(HasFailure());
    const std::pair<std::optional<platform::FileCall>, int> loops[] = {
        {std::nullopt, clean.calls}, {platform::FileCall::Write, clean.writes}};
    for (const auto& [kind, n] : loops) {
        for (int k : callsToFail(n, 20)) {
            SCOPED_TRACE((kind ? "write " : "call ") + std::to_string(k));
            const Outcome o = runIndexScenario({kind, k, false}, true);
            EXPECT_TRUE(o.faultHit);
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST_F(FaultLoopTest, IndexesFailingForGoodReportItAndDoNotCrash) {
    const Outcome clean = runIndexScenario({}, false);
    ASSERT_FALSE(HasFailure());
    for (int k : callsToFail(clean.calls, 10)) {
        SCOPED_TRACE("call " + std::to_string(k) + " and all after it");
        const Outcome o = runIndexScenario({std::nullopt, k, true}, true);
        EXPECT_TRUE(o.faultHit);
        if (HasFailure()) {
            return;
        }
    }
}

// The data file: make, 300 records, 150 freed, 100 more, close; calls fail once
// in turn (the first and last 75 and every few between).
TEST(DataFileFaultLoop, EveryFailingCallIsReportedAndRepeatedSafely) {
    auto scenario = [](const Fault& fault, int& calls) {
        support::TempDir dir;
        platform::PosixFileSystem posix;
        platform::FaultyFileSystem files(posix);
        store::RecordStore store(files);
        const std::string name = dir.file("PLAN.TER");
        if (fault.k > 0) {
            files.failCall(fault.kind, fault.k, kInjected, fault.persistent);
        }
        bool faultSeen = false;
        auto withRetry = [&](auto&& call) {
            call();
            if (!store.errorFree()) {
                EXPECT_EQ(store.status(), kInjected);
                faultSeen = faultSeen || files.faultHit();
                files.clearFaults();
                call();
            }
            ASSERT_TRUE(store.errorFree()) << store.status();
        };
        std::map<std::int32_t, std::vector<std::uint8_t>> model;
        store::DataFile file(store);
        withRetry([&] { file.makeFile(name, 136); });
        auto add = [&](int i) {
            std::vector<std::uint8_t> r(136, static_cast<std::uint8_t>(i));
            r[0] = r[1] = r[2] = r[3] = 0;
            std::int32_t n = 0;
            withRetry([&] { file.addRecord(n, r); });
            EXPECT_EQ(model.count(n), 0u) << "record " << n << " handed out twice";
            model[n] = r;
        };
        for (int i = 0; i < 300; ++i) {
            add(i);
        }
        for (std::int32_t n = 2; n <= 300; n += 2) {
            withRetry([&] { file.deleteRecord(n); });
            model.erase(n);
        }
        for (int i = 0; i < 100; ++i) {
            add(1000 + i);
        }
        withRetry([&] { file.closeFile(); });
        calls = files.callCount();
        if (fault.k > 0) {
            EXPECT_TRUE(faultSeen || files.faultHit()) << "the planned fault never fired";
        }

        store::RecordStore fresh(posix);
        store::DataFile reopened(fresh);
        reopened.openFile(name, 136);
        ASSERT_EQ(fresh.status(), 0);
        EXPECT_EQ(reopened.usedRecords(), static_cast<std::int32_t>(model.size()));
        std::vector<std::uint8_t> buffer(136);
        for (std::int32_t n = 1; n < reopened.fileLength(); ++n) {
            reopened.getRecord(n, buffer);
            ASSERT_EQ(fresh.status(), 0);
            const auto it = model.find(n);
            if (it != model.end()) {
                EXPECT_EQ(buffer, it->second) << n;
            } else {
                EXPECT_NE(store::getInt32(buffer, 0), 0)
                    << "freed record " << n << " reads as in use";
            }
        }
    };
    int calls = 0;
    scenario({}, calls);
    ASSERT_GT(calls, 0);
    for (int k : callsToFail(calls, 200)) {
        SCOPED_TRACE("call " + std::to_string(k));
        int ignored = 0;
        scenario({std::nullopt, k, false}, ignored);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
