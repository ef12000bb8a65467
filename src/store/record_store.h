// store/record_store.h
//
// What the record store shares between all of its open files: the status code of
// the last operation, the error-free flag, the result flag, the scratch record
// buffer and the page cache of the index files. One RecordStore serves every
// DataFile and IndexFile of a program; tests may run several side by side.
//
// Protocol: every operation of DataFile and IndexFile sets the status to 0 and
// both flags to true at its start, sets the error-free flag to (status == 0)
// after each step and stops at the first failing step. The caller reads status(),
// errorFree() and result() right after its call, before the next store
// operation. The store never shows a message and never retries.
//
// A RecordStore must outlive every file that uses it.

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/file_system.h"
#include "store/store_status.h"

namespace store {

class PageCache;

// The largest record the store handles is an index page of 1525 bytes; the
// scratch buffer is a little larger, as it always was.
inline constexpr std::size_t kScratchSize = 1534;

class RecordStore {
public:
    explicit RecordStore(platform::FileSystem& files);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Creates the page cache (42 slots). (The scratch buffer is made with the
    // store itself, so that data files work without a cache.) Status 0 and
    // result true, or 1005 with result false when the memory is not there; then
    // nothing is created and the store must not be used. The store shows no
    // message: the caller shows "Zuwenig Speicherplatz!". Calling it again when
    // the cache exists changes nothing.
    void initPageCache();
    [[nodiscard]] bool hasPageCache() const { return m_cache != nullptr; }

    [[nodiscard]] StoreStatus status() const { return m_status; }
    [[nodiscard]] bool errorFree() const { return m_errorFree; }
    [[nodiscard]] bool result() const { return m_result; }

    [[nodiscard]] platform::FileSystem& files() { return m_files; }

    // --- for DataFile, IndexFile and PageCache only -------------------------
    // Starts an operation: status 0, error-free true, result true.
    void beginOperation();
    // Records the outcome of a step; returns errorFree().
    bool step(int code);
    void setResult(bool value) { m_result = value; }
    [[nodiscard]] std::span<std::uint8_t> scratch() { return m_scratch; }
    // Precondition: hasPageCache().
    [[nodiscard]] PageCache& cache() { return *m_cache; }

private:
    platform::FileSystem& m_files;
    StoreStatus m_status = kStatusOk;
    bool m_errorFree = true;
    bool m_result = false;
    std::vector<std::uint8_t> m_scratch;
    std::unique_ptr<PageCache> m_cache;
};

}  // namespace store
