#include "store/page_cache.h"

#include <algorithm>

namespace store {

PageCache::PageCache() {
    for (int i = 0; i < kCacheSlots; ++i) {
        m_order[static_cast<std::size_t>(i)] = i + 1;
    }
}

int PageCache::find(const IndexFile* owner, std::int32_t page) const {
    if (owner == nullptr) {
        return 0;
    }
    // A page is held by at most one slot (a page given back leaves its slot), so
    // the search order does not change the answer; the most recently used slots
    // come first because the pages asked for (root and path) are nearly always
    // among them, and each slot is a whole decoded page apart in memory.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const CacheSlot& slot = m_slots[static_cast<std::size_t>(*it - 1)];
        if (slot.owner == owner && slot.pageNumber == page) {
            return *it;
        }
    }
    return 0;
}

void PageCache::touch(int s) {
    auto it = std::find(m_order.begin(), m_order.end(), s);
    if (it != m_order.end()) {
        std::rotate(it, it + 1, m_order.end());
    }
}

}  // namespace store
