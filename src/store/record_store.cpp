/*
 * Holds the outcome of the latest operation and creates the page cache on request; a failed
 * allocation becomes a status code.
 */
#include "store/record_store.h"

#include <new>

#include "store/page_cache.h"

namespace store {

RecordStore::RecordStore(platform::FileSystem& files)
    : m_files(files), m_scratch(kScratchSize, 0) {}

// Defined here because destroying the cache pointer needs the complete PageCache type, which the
// header just declares.
RecordStore::~RecordStore() = default;

void RecordStore::initPageCache() {
    beginOperation();
    if (m_cache) {
        return;
    }
    try {
        m_cache = std::make_unique<PageCache>();
    } catch (const std::bad_alloc&) {
        m_cache.reset();
        step(kStatusNoMemory);
        m_result = false;
    }
}

void RecordStore::beginOperation() {
    m_status = kStatusOk;
    m_errorFree = true;
    m_result = true;
}

bool RecordStore::step(int code) {
    m_status = static_cast<StoreStatus>(code);
    m_errorFree = (code == 0);
    return m_errorFree;
}

}  // namespace store
