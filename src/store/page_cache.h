// store/page_cache.h
//
// The page cache shared by all open index files: 42 slots with strictly
// least-recently-used replacement. A changed page is written only when its slot
// is needed for another page or when its index is flushed or closed, so
// repeated changes to a hot page cost one write.

#pragma once
#include <array>
#include <cstdint>

#include "store/index_page.h"

namespace store {

class IndexFile;

inline constexpr int kCacheSlots = 42;

struct CacheSlot {
    IndexPage page;
    IndexFile* owner = nullptr;  // nullptr: the slot is free
    std::int32_t pageNumber = 0;
    bool changed = false;
};

class PageCache {
public:
    PageCache();

    // Slot 1..42 that holds page `page` of `owner`, or 0.
    [[nodiscard]] int find(const IndexFile* owner, std::int32_t page) const;
    // The least recently used slot (first of the list).
    [[nodiscard]] int leastRecentlyUsed() const { return m_order.front(); }
    // Moves slot s to the end of the list (most recently used).
    void touch(int s);
    [[nodiscard]] CacheSlot& slot(int s) { return m_slots[static_cast<std::size_t>(s - 1)]; }
    // The list from least to most recently used, for tests.
    [[nodiscard]] const std::array<int, kCacheSlots>& order() const { return m_order; }

private:
    std::array<CacheSlot, kCacheSlots> m_slots;
    std::array<int, kCacheSlots> m_order{};
};

}  // namespace store
