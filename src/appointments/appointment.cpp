/*
 * Converts an appointment between its in-memory form and the packed 136-byte record, and builds
 * the ten-byte keys of the three indexes. Records are little-endian and keys big-endian, so each
 * side has its own put helpers. The functions share no state and can be called in any order. A key
 * is built purely from an appointment's date, start, department and area, so changing one of these
 * changes its keys.
 */
#include "appointments/appointment.h"

#include <algorithm>

#include "store/byte_order.h"

namespace appointments {
namespace {

void putLe16(Record& r, std::size_t at, std::int16_t v) {
    store::putUint16(r, at, static_cast<std::uint16_t>(v));
}

std::int16_t getLe16(std::span<const std::uint8_t, kRecordSize> b, std::size_t at) {
    return static_cast<std::int16_t>(store::getUint16(b, at));
}

// Going through unsigned keeps the bit pattern of negative values: kNoTime (-1) becomes FF FF,
// which in byte order sorts after the latest time of a day, 1435 (05 9B).
void putBe16(Key& k, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    k[at] = static_cast<std::uint8_t>(u >> 8);
    k[at + 1] = static_cast<std::uint8_t>(u & 0xFFu);
}

void putBe32(Key& k, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    // The shift runs 24, 16, 8, 0, so 300 is stored as 00 00 01 2C.
    for (std::size_t i = 0; i < 4; ++i) {
        k[at + i] = static_cast<std::uint8_t>((u >> (24 - 8 * i)) & 0xFFu);
    }
}

// The department and area keys share one layout: their own number first, then
// date, start and the other number.
Key numberFirstKey(std::int16_t number, std::int32_t date, std::int16_t start, std::int16_t other) {
    Key k{};
    putBe16(k, 0, number);
    putBe32(k, 2, date);
    putBe16(k, 6, start);
    putBe16(k, 8, other);
    return k;
}

}  // namespace

// Texts are compared in full, so one longer than 100 bytes differs from its own encoded and
// decoded copy.
bool Appointment::sameContent(const Appointment& o) const {
    return status == o.status && department == o.department && area == o.area && text == o.text &&
           date == o.date && start == o.start && duration == o.duration &&
           recurrence == o.recurrence;
}

Record encodeRecord(const Appointment& a) {
    // Zeroing first matters: the unused text bytes and the reserved tail are not written below.
    Record r{};
    store::putInt32(r, kOffsetStatus, a.status);
    putLe16(r, kOffsetDepartment, a.department);
    putLe16(r, kOffsetArea, a.area);
    const std::size_t length = std::min(a.text.size(), kMaxTextLength);
    r[kOffsetText] = static_cast<std::uint8_t>(length);
    std::copy_n(a.text.begin(), length, r.begin() + kOffsetText + 1);
    store::putInt32(r, kOffsetDate, a.date);
    putLe16(r, kOffsetStart, a.start);
    putLe16(r, kOffsetDuration, a.duration);
    std::copy(a.recurrence.begin(), a.recurrence.end(), r.begin() + kOffsetRecurrence);
    return r;
}

Appointment decodeRecord(std::span<const std::uint8_t, kRecordSize> b) {
    Appointment a;
    a.status = store::getInt32(b, kOffsetStatus);
    a.department = getLe16(b, kOffsetDepartment);
    a.area = getLe16(b, kOffsetArea);
    // The cap keeps the read within bytes 9 to 108, just before the date at 109.
    const std::size_t length = std::min<std::size_t>(b[kOffsetText], kMaxTextLength);
    a.text.assign(reinterpret_cast<const char*>(b.data() + kOffsetText + 1), length);
    a.date = store::getInt32(b, kOffsetDate);
    a.start = getLe16(b, kOffsetStart);
    a.duration = getLe16(b, kOffsetDuration);
    std::copy_n(b.begin() + kOffsetRecurrence, kRecurrenceSize, a.recurrence.begin());
    return a;
}

std::int32_t recordStatus(std::span<const std::uint8_t, kRecordSize> bytes) {
    return store::getInt32(bytes, kOffsetStatus);
}

Key dateKey(std::int32_t date, std::int16_t start, std::int16_t department, std::int16_t area) {
    Key k{};
    putBe32(k, 0, date);
    putBe16(k, 4, start);
    putBe16(k, 6, department);
    putBe16(k, 8, area);
    return k;
}

Key departmentKey(std::int16_t department, std::int32_t date, std::int16_t start,
                  std::int16_t area) {
    return numberFirstKey(department, date, start, area);
}

Key areaKey(std::int16_t area, std::int32_t date, std::int16_t start, std::int16_t department) {
    return numberFirstKey(area, date, start, department);
}

Key dateKeyOf(const Appointment& a) {
    return dateKey(a.date, a.start, a.department, a.area);
}
Key departmentKeyOf(const Appointment& a) {
    return departmentKey(a.department, a.date, a.start, a.area);
}
Key areaKeyOf(const Appointment& a) {
    return areaKey(a.area, a.date, a.start, a.department);
}

std::string keyText(const Key& key) {
    // The size is passed explicitly because keys usually contain zero bytes, which would end a C
    // string early.
    return std::string(reinterpret_cast<const char*>(key.data()), key.size());
}

// Meaningful for date keys only; the other two keys begin with a two-byte number, so their date
// starts at byte 2.
std::int32_t dateOfKey(std::span<const std::uint8_t> key) {
    if (key.size() < 4) {
        return 0;
    }
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        u = (u << 8) | key[i];
    }
    return static_cast<std::int32_t>(u);
}

}  // namespace appointments
