#include "appointments/appointment_selection.h"

#include <algorithm>
#include <array>

namespace appointments {
namespace {

struct Slot {
    std::uint64_t key;
    std::uint32_t index;
};

// Sorts by key and keeps the order of slots with equal keys. A scan's batch
// holds tens of thousands of items in no order, where comparison sorts cost
// far more than a few passes of counting over the span of the keys.
void sortByKeyKeepingOrder(std::vector<Slot>& slots) {
    constexpr std::size_t kFewSlots = 256;
    if (slots.size() < kFewSlots) {
        std::stable_sort(slots.begin(), slots.end(),
                         [](const Slot& x, const Slot& y) { return x.key < y.key; });
        return;
    }
    const auto [low, high] = std::minmax_element(
        slots.begin(), slots.end(), [](const Slot& x, const Slot& y) { return x.key < y.key; });
    const std::uint64_t base = low->key;
    const std::uint64_t span = high->key - base;
    constexpr unsigned kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<Slot> other(slots.size());
    for (unsigned shift = 0; shift < 64 && (span >> shift) != 0; shift += kBits) {
        std::array<std::uint32_t, kBuckets> start{};
        for (const Slot& s : slots) {
            ++start[((s.key - base) >> shift) & (kBuckets - 1)];
        }
        std::uint32_t sum = 0;
        for (std::uint32_t& c : start) {
            const std::uint32_t count = c;
            c = sum;
            sum += count;
        }
        for (const Slot& s : slots) {
            other[start[((s.key - base) >> shift) & (kBuckets - 1)]++] = s;
        }
        slots.swap(other);
    }
}

}  // namespace

int compareListOrder(const Appointment& a, const Appointment& b) {
    if (a.date != b.date) {
        return a.date < b.date ? -1 : 1;
    }
    if (a.start != b.start) {
        if (a.start == kNoTime) {
            return 1;
        }
        if (b.start == kNoTime) {
            return -1;
        }
        return a.start < b.start ? -1 : 1;
    }
    // std::string compares char_traits<char>, which is unsigned-byte order.
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::size_t AppointmentSelection::insert(const Appointment& a) {
    const auto at = std::lower_bound(
        m_items.begin(), m_items.end(), a,
        [](const Appointment& x, const Appointment& y) { return compareListOrder(x, y) < 0; });
    const auto index = static_cast<std::size_t>(at - m_items.begin());
    m_items.insert(at, a);
    return index;
}

void AppointmentSelection::insertAll(std::vector<Appointment> batch) {
    // One by one, each item goes before the equal ones already there: so among
    // equals the later one comes first, and the batch before the old items.
    // Positions are sorted rather than the appointments themselves.
    // The date and start go into one number that orders like the first two
    // rules (untimed last), so that most comparisons never touch the texts.
    const auto n = static_cast<std::uint32_t>(batch.size());
    std::vector<Slot> order(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t at = n - 1 - i;
        const Appointment& a = batch[at];
        const std::uint64_t date = static_cast<std::uint32_t>(a.date) ^ 0x80000000u;
        const std::uint64_t start =
            a.start == kNoTime ? 0x1FFFFu : static_cast<std::uint16_t>(a.start ^ 0x8000);
        order[i] = {(date << 17) | start, at};
    }
    // The slots stand in falling batch index, which is the order wanted among
    // equal items; both sorts below keep it.
    sortByKeyKeepingOrder(order);
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first + 1;
        while (last < order.size() && order[last].key == order[first].key) {
            ++last;
        }
        if (last - first > 1) {
            std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(first),
                             order.begin() + static_cast<std::ptrdiff_t>(last),
                             [&](const Slot& x, const Slot& y) {
                                 return batch[x.index].text < batch[y.index].text;
                             });
        }
        first = last;
    }
    if (m_items.empty()) {
        // Nothing to merge with: the batch is put in order where it is, cycle
        // by cycle, rather than moved into a second array as large.
        std::vector<bool> placed(n);
        for (std::uint32_t k = 0; k < n; ++k) {
            if (placed[k] || order[k].index == k) {
                continue;
            }
            Appointment held = std::move(batch[k]);
            std::uint32_t to = k;
            for (;;) {
                placed[to] = true;
                const std::uint32_t from = order[to].index;
                if (from == k) {
                    batch[to] = std::move(held);
                    break;
                }
                batch[to] = std::move(batch[from]);
                to = from;
            }
        }
        m_items = std::move(batch);
        return;
    }
    std::vector<Appointment> merged;
    merged.reserve(m_items.size() + batch.size());
    std::size_t old = 0;
    for (const Slot& slot : order) {
        const std::uint32_t i = slot.index;
        while (old < m_items.size() && compareListOrder(m_items[old], batch[i]) < 0) {
            merged.push_back(std::move(m_items[old++]));
        }
        merged.push_back(std::move(batch[i]));
    }
    while (old < m_items.size()) {
        merged.push_back(std::move(m_items[old++]));
    }
    m_items = std::move(merged);
}

void AppointmentSelection::removeAt(std::size_t index) {
    if (index < m_items.size()) {
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

std::ptrdiff_t AppointmentSelection::indexOfRecord(std::int32_t recordNumber) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].recordNumber == recordNumber) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

bool matchesSelection(const Appointment& a, const AppointmentSelection& s) {
    if (a.date < s.fromDate || a.date > s.toDate) {
        return false;
    }
    if (a.department < s.departmentLow || a.department > s.departmentHigh) {
        return false;
    }
    if (a.area < s.areaLow || a.area > s.areaHigh) {
        return false;
    }
    return util::matchPattern(a.text, s.pattern ? &*s.pattern : nullptr, s.ignoreCase);
}

}  // namespace appointments
