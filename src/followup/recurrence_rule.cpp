/*
 * Keeps a rule as its raw bytes and reads or writes the fields in place, so encoding and decoding
 * are plain copies that keep unknown values.
 */
#include "followup/recurrence_rule.h"

#include <algorithm>

namespace followup {

bool RecurrenceRule::isNone() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::int16_t RecurrenceRule::int16At(std::size_t offset) const {
    // The low byte comes first: FF FF gives 65535 and, as a signed value, -1.
    const auto value = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<std::int16_t>(value);
}

void RecurrenceRule::setInt16At(std::size_t offset, std::int16_t value) {
    const auto raw = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(raw >> 8);
}

std::array<std::uint8_t, 11> RecurrenceRule::holidayRecord() const {
    std::array<std::uint8_t, 11> record{};
    std::copy(bytes.begin() + 6, bytes.end(), record.begin());
    return record;
}

void RecurrenceRule::setHolidayRecord(std::span<const std::uint8_t, 11> record) {
    // Bytes 6..16 also hold P1 to P3 and the distance at 7..8, so this replaces them all; call
    // setDistance afterwards.
    std::copy(record.begin(), record.end(), bytes.begin() + 6);
}

std::array<std::uint8_t, kRuleSize> encodeRule(const RecurrenceRule& rule) {
    return rule.bytes;
}

RecurrenceRule decodeRule(std::span<const std::uint8_t, kRuleSize> bytes) {
    RecurrenceRule rule;
    std::copy(bytes.begin(), bytes.end(), rule.bytes.begin());
    return rule;
}

}  // namespace followup
