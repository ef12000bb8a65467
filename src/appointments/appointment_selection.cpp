#include "appointments/appointment_selection.h"

#include <algorithm>

namespace appointments {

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
    struct Slot {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<Slot> order(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t at = n - 1 - i;
        const Appointment& a = batch[at];
        const std::uint64_t date = static_cast<std::uint32_t>(a.date) ^ 0x80000000u;
        const std::uint64_t start =
            a.start == kNoTime ? 0x1FFFFu : static_cast<std::uint16_t>(a.start ^ 0x8000);
        order[i] = {(date << 17) | start, at};
    }
    // Slots are made in reverse batch order, so the order among equal items is
    // the falling batch index: with it as the last rule the order is total and
    // a plain sort (no merge buffer) gives what a stable one would.
    std::sort(order.begin(), order.end(), [&](const Slot& x, const Slot& y) {
        if (x.key != y.key) {
            return x.key < y.key;
        }
        const int c = batch[x.index].text.compare(batch[y.index].text);
        if (c != 0) {
            return c < 0;
        }
        return x.index > y.index;
    });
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
    return views::matchPattern(a.text, s.pattern ? &*s.pattern : nullptr, s.ignoreCase);
}

}  // namespace appointments
