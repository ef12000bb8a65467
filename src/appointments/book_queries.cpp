// The appointment book's queries: the range queries through the three indexes
// and the text scan over the records.

#include "appointments/appointment_book.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/charset.h"
#include "resources/string_table.h"
#include "util/byte_finder.h"
#include "util/messages.h"

namespace appointments {
namespace {

// How many records a query reads between two reports to its progress.
constexpr std::size_t kProgressStep = 4096;
constexpr int kReadText = 1150;  // "%d Termine gelesen"

}  // namespace

bool AppointmentBook::rangeQuery(IndexKind kind, const Key& low, const Key& high, ListKind listKind,
                                 AppointmentSelection& selection, platform::Progress* progress) {
    // The kind of list is part of the criteria: recorded whatever the query
    // finds (the order of the items does not depend on it).
    selection.listKind = listKind;
    if (!useIndex(kind)) {
        return false;
    }
    const std::string highKey = keyText(high);
    std::string key = keyText(low);
    std::int32_t recordNumber = 0;
    bool found = false;
    if (!seekKey(kind, recordNumber, key, found)) {
        return false;
    }
    util::HourglassCursor hourglass(m_services);
    // Collected first and put in with one sort; what was read before a
    // failure stays in the selection.
    std::vector<Appointment> batch;
    bool ok = true;
    try {
        while (found && key <= highKey) {
            Appointment a;
            a.recordNumber = recordNumber;
            if (!readAppointment(a)) {
                ok = false;
                break;
            }
            batch.push_back(std::move(a));
            if (progress != nullptr && batch.size() % kProgressStep == 0) {
                progress->update(
                    static_cast<int>(batch.size()), 0,
                    resources::loadStringWith(kReadText, std::to_string(batch.size())));
                if (progress->cancelled()) {
                    return false;  // nothing read goes into the selection
                }
            }
            if (!nextEntry(kind, recordNumber, key, found)) {
                ok = false;
                break;
            }
        }
        selection.insertAll(std::move(batch));
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_services);
        return false;
    }
    return ok;
}

bool AppointmentBook::queryByDate(std::int32_t from, std::int32_t to,
                                  AppointmentSelection& selection, platform::Progress* progress) {
    selection.fromDate = from;
    selection.toDate = to;
    return rangeQuery(IndexKind::Date, dateKey(from, 0, 0, 0), dateKey(to, -1, -1, -1),
                      ListKind::All, selection, progress);
}

bool AppointmentBook::queryByDepartment(std::int16_t department, std::int32_t from, std::int32_t to,
                                        AppointmentSelection& selection,
                                        platform::Progress* progress) {
    selection.fromDate = from;
    selection.toDate = to;
    selection.departmentLow = selection.departmentHigh = department;
    return rangeQuery(IndexKind::Department, departmentKey(department, from, 0, 0),
                      departmentKey(department, to, -1, -1), ListKind::Department, selection,
                      progress);
}

bool AppointmentBook::queryByArea(std::int16_t area, std::int32_t from, std::int32_t to,
                                  AppointmentSelection& selection, platform::Progress* progress) {
    selection.fromDate = from;
    selection.toDate = to;
    selection.areaLow = selection.areaHigh = area;
    return rangeQuery(IndexKind::Area, areaKey(area, from, 0, 0), areaKey(area, to, -1, -1),
                      ListKind::Area, selection, progress);
}

bool AppointmentBook::scanText(const util::SearchPattern& pattern, bool ignoreCase,
                               AppointmentSelection& selection) {
    if (!ensureUsable()) {
        return false;
    }
    selection.pattern = pattern;
    selection.ignoreCase = ignoreCase;
    util::HourglassCursor hourglass(m_services);
    std::vector<Appointment> batch;
    bool ok = true;
    try {
        // Room for every record in use, so the batch never moves while it grows:
        // only the part the matches fill is ever touched. The count comes from
        // the header, so the records the file really holds bound it.
        const std::int32_t inUse =
            std::clamp(m_data.usedRecords(), 0, std::max(m_data.fileLength() - 1, 0));
        batch.reserve(static_cast<std::size_t>(inUse));
        // A pattern without wildcards matches where it occurs in the text: that
        // case is searched in place, without making an appointment of every
        // record first.
        const bool plain =
            pattern.items.find(util::SearchPattern::kAnySequence) == std::string::npos &&
            pattern.items.find(util::SearchPattern::kOneCharacter) == std::string::npos;
        // One table for what each stored byte becomes in the compared text (the
        // character set, and the case folding of a plain search), so the scan does
        // a single lookup per character.
        std::array<char, 256> toCompared{};
        for (std::size_t b = 0; b < toCompared.size(); ++b) {
            char c = static_cast<char>(b);
            if (m_asciiStorage) {
                c = platform::oemToAnsi(c);
            }
            if (plain && ignoreCase && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
            toCompared[b] = c;
        }
        const util::ByteFinder finder(pattern.items, toCompared);
        char text[kMaxTextLength];
        ok = forEachRecord([&](std::int32_t n, std::span<const std::uint8_t, kRecordSize> bytes) {
            const std::size_t length = std::min<std::size_t>(bytes[kOffsetText], kMaxTextLength);
            const std::uint8_t* stored = bytes.data() + kOffsetText + 1;
            bool match = false;
            if (plain) {
                match = finder.occursIn(stored, length);
            } else {
                for (std::size_t i = 0; i < length; ++i) {
                    text[i] = toCompared[stored[i]];
                }
                match = util::matchPattern(std::string_view(text, length), &pattern, ignoreCase);
            }
            if (match) {
                // Only matches are decoded, straight into the batch; the text is
                // converted where it lies.
                Appointment& a = batch.emplace_back(decodeRecord(bytes));
                a.recordNumber = n;
                if (m_asciiStorage) {
                    for (char& c : a.text) {
                        c = platform::oemToAnsi(c);
                    }
                }
            }
            return true;
        });
        selection.insertAll(std::move(batch));
    } catch (const std::bad_alloc&) {
        util::outOfMemoryMessage(m_services);
        return false;
    }
    return ok;
}

}  // namespace appointments
