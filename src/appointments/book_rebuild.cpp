// The appointment book's rebuilds: the three indexes and the chain of freed
// records made anew from the records themselves, after an unclean end, a
// failure given up, packing or kdwtool rebuild.

#include "appointments/appointment_book.h"

#include <algorithm>
#include <span>
#include <vector>

#include "appointments/book_files.h"
#include "util/messages.h"

namespace appointments {
namespace {

Key keyOf(IndexKind kind, const Appointment& a) {
    switch (kind) {
        case IndexKind::Date:
            return dateKeyOf(a);
        case IndexKind::Department:
            return departmentKeyOf(a);
        case IndexKind::Area:
            break;
    }
    return areaKeyOf(a);
}

}  // namespace

bool AppointmentBook::resetHeaderAndTail() {
    if (withRetryCode(m_names[0], [&] { return resetFreeChainHeader(m_files, m_names[0]); }) &&
        withRetryCode(m_names[0], [&] { return completeLastRecord(m_files, m_names[0]); })) {
        return true;
    }
    // The chain may be emptied already: a header written over it later must
    // keep the mark, or the freed records would be lost from the chain for good.
    m_suspect = true;
    return false;
}

bool AppointmentBook::rebuildFreeChain() {
    // Every record whose status is not 0 is free; they are chained anew, the
    // lowest number at the head. The header follows at close.
    std::vector<std::int32_t> freed;
    const bool read =
        forEveryRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> record) {
            if (recordStatus(record) != 0) {
                freed.push_back(n);
            }
            return true;
        });
    if (!read) {
        return false;
    }
    if (m_data.firstFree() != -1 || m_data.freeCount() != 0) {
        // The header was not emptied before the open; chaining again would
        // free records twice.
        return false;
    }
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
        if (!deleteRecord(*it)) {
            return false;
        }
    }
    return true;
}

bool AppointmentBook::mendFreeChain() {
    // The in-use mark is set and synced (the add began the change), and it stays
    // set: PLAN.TER is not closed, whose header write would clear it. A cut or
    // a failure given up anywhere below makes the next start rebuild all of it
    // from the records, as a chain half made must not pass for sound at close.
    const bool suspectBefore = m_suspect;
    m_suspect = true;
    m_data.forgetFreeChain();
    if (!rebuildFreeChain()) {
        return false;
    }
    // As at the start: a freed record whose link was damaged to 0 reads as one
    // in use, and it needs its keys like every other.
    if (!rebuildIndexes()) {
        // The indexes may be half made: the book is opened again at its next
        // use, which rebuilds them.
        setNeedsReopen();
        return false;
    }
    m_suspect = suspectBefore;
    return true;
}

bool AppointmentBook::rebuildAll() {
    if (!closeAllIndexes() || !closeDataFile()) {
        return false;
    }
    if (!resetHeaderAndTail()) {
        openDataFile();
        return false;
    }
    m_changing = true;
    if (!openDataFile()) {
        return false;
    }
    return rebuildFreeChain() && rebuildIndexes();
}

bool AppointmentBook::rebuildIndexes() {
    if (!beginChange()) {
        return false;
    }
    // The keys are sorted before they go in: in ascending order every insertion
    // lands on the rightmost path of the tree, which stays in the page cache.
    struct Entry {
        Key key;
        std::int32_t recordNumber;
    };
    std::vector<Entry> entries[3];
    util::HourglassCursor hourglass(m_services);
    const bool read =
        forEachRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> bytes) {
            const Appointment a = decodeRecord(bytes);
            for (int i = 0; i < 3; ++i) {
                entries[i].push_back({keyOf(static_cast<IndexKind>(i), a), n});
            }
            return true;
        });
    if (!read || !makeAllIndexes()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        auto& list = entries[i];
        std::sort(list.begin(), list.end(), [](const Entry& x, const Entry& y) {
            return x.key != y.key ? x.key < y.key : x.recordNumber < y.recordNumber;
        });
        store::IndexFile& index = *m_index[i];
        const std::string& name = m_names[1 + i];
        for (const Entry& e : list) {
            if (!withRetry(name, [&] {
                    std::string k = keyText(e.key);
                    index.insertEntry(e.recordNumber, k);
                })) {
                return false;
            }
        }
        list.clear();
        list.shrink_to_fit();
    }
    return true;
}

}  // namespace appointments
