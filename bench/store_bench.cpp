// The record store alone: 100 000 random 10-byte keys inserted, sought, stepped
// through and half removed, with the index kept open (pages written when their
// cache slot is needed and at close), and for comparison insertions with an
// open and a close around each one. Each figure is microseconds per operation.

#include <benchmark/benchmark.h>
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/posix_file_system.h"
#include "store/index_file.h"
#include "store/record_store.h"

namespace {

// Each benchmark builds its random keys once, then gives each iteration a fresh index in its own
// scratch directory. Set-up stays outside the measured span: a lambda holding just the store calls
// goes through the timer, and its seconds are handed to the library as manual time and also turned
// into a per-operation counter. The key at position i is stored under record number i + 1, which
// filling and removing must agree on.
constexpr int kKeys = 100000;

class ScratchDirectory {
public:
    ScratchDirectory() : m_path(bench::makeTempDir("storebench")) {}
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// An empty index of 10-byte keys with duplicates, made in a scratch directory
// of its own, open and with the page cache.
struct NewIndex {
    NewIndex() {
        store.initPageCache();
        index.makeIndex(path(), 10, true);
    }
    [[nodiscard]] std::string path() const { return dir.file("B.IDX"); }

    // Built in this order and destroyed in reverse: the store works on the files and the index on
    // the store, and the directory is deleted last, once the index is gone.
    ScratchDirectory dir;
    platform::PosixFileSystem files;
    store::RecordStore store{files};
    store::IndexFile index{store};
};

std::vector<std::string> randomKeys(int n) {
    // The fixed seed gives the same keys on each run, and a shorter list is the beginning of a
    // longer one.
    std::mt19937 rng(42);
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string k(10, '\0');
        for (char& c : k) {
            // Drawn as int because the standard distribution is not defined for char types; zero
            // bytes can occur inside a key.
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        keys.push_back(k);
    }
    return keys;
}

void perOperation(benchmark::State& state, double seconds, int operations) {
    // 0.5 s for 100 000 operations gives 5 us. The assignment replaces the previous iteration's
    // value, so the counter shows the last iteration.
    state.counters["us_per_op"] = seconds * 1e6 / operations;
}

void fill(store::IndexFile& index, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A copy, so the shared keys stay unchanged whatever the call does with its argument.
        std::string k = keys[i];
        index.insertEntry(static_cast<std::int32_t>(i + 1), k);
    }
}

template <class F>
double timed(F&& f) {
    const auto start = bench::Clock::now();
    f();
    return bench::seconds(start);
}

void BM_InsertKeptOpen(benchmark::State& state) {
    const auto keys = randomKeys(kKeys);
    for (auto _ : state) {
        NewIndex fresh;
        store::IndexFile& index = fresh.index;
        const double s = timed([&] {
            fill(index, keys);
            // Closed inside the timed part, so that pages still waiting in the cache are paid for
            // too.
            index.closeIndex();
        });
        state.SetIterationTime(s);
        perOperation(state, s, kKeys);
    }
}

void BM_InsertOpenAndCloseEachTime(benchmark::State& state) {
    const int n = 20000;
    const auto keys = randomKeys(n);
    for (auto _ : state) {
        NewIndex fresh;
        store::IndexFile& index = fresh.index;
        // The new index comes open; it is closed here because each timed round starts with an
        // open.
        index.closeIndex();
        const double s = timed([&] {
            for (int i = 0; i < n; ++i) {
                index.openIndex(fresh.path(), 10, true);
                std::string k = keys[static_cast<std::size_t>(i)];
                index.insertEntry(i + 1, k);
                index.closeIndex();
            }
        });
        state.SetIterationTime(s);
        perOperation(state, s, n);
    }
}

// Seek, step and remove on a closed and reopened index of 100 000 keys.
void BM_ReadAndRemove(benchmark::State& state) {
    const auto keys = randomKeys(kKeys);
    const int what = static_cast<int>(state.range(0));
    for (auto _ : state) {
        NewIndex fresh;
        store::IndexFile& index = fresh.index;
        fill(index, keys);
        index.closeIndex();
        index.openIndex(fresh.path(), 10, true);
        std::int32_t rec = 0;
        std::string k;
        int operations = 0;
        const double s = timed([&] {
            if (what == 0) {
                for (const auto& key : keys) {
                    k = key;
                    index.seekKey(rec, k);
                    ++operations;
                }
            } else if (what == 1) {
                // Steps on from where the reopening left the index; the store's result must be
                // read right after the step, as it ends the loop.
                while (true) {
                    index.nextEntry(rec, k);
                    if (!fresh.store.result()) {
                        break;
                    }
                    ++operations;
                }
            } else {
                // Every second key goes: 50 000 removals, with record numbers 1, 3, 5 up to 99
                // 999.
                for (std::size_t i = 0; i < keys.size(); i += 2) {
                    k = keys[i];
                    rec = static_cast<std::int32_t>(i + 1);
                    index.removeEntry(rec, k);
                    ++operations;
                }
                index.closeIndex();
            }
        });
        benchmark::DoNotOptimize(rec);
        state.SetIterationTime(s);
        // At least 1, so that a walk that ends at once does not divide by zero.
        perOperation(state, s, std::max(1, operations));
    }
}

}  // namespace

BENCHMARK(BM_InsertKeptOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOpenAndCloseEachTime)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The range runs the function three times, with 0, 1 and 2 as the argument that picks the
// operation.
BENCHMARK(BM_ReadAndRemove)
    ->ArgName("seek0_step1_remove2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
