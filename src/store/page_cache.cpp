#include "store/page_cache.h"

#include <algorithm>

namespace store {

PageCache::PageCache() {
    for (int i = 0; i < kCacheSlots; ++i) {
        m_order[static_cast<std::size_t>(i)] = i + 1;
    }
}

int PageCache::find(const IndexFile* owner, std::int32_t page) const {
    for (int s = 1; s <= kCacheSlots; ++s) {
        const CacheSlot& slot = m_slots[static_cast<std::size_t>(s - 1)];
        if (slot.owner == owner && slot.pageNumber == page && owner != nullptr) {
            return s;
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
