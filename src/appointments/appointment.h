// appointments/appointment.h
//
// One appointment: the 136-byte record of PLAN.TER plus its record number and
// the caller's wish to delete it. Records are encoded and decoded byte by byte
// (little-endian, packed); the layout is in docs/formats/appointment-file.md.
// In memory `text` is always ANSI; the book converts it to the file's set.
//
// Bytes from the file are hostile: decodeRecord cuts a text length above 100
// to 100 and never reads past the record. Start and duration are kept as read
// (they may lie off the 5-minute grid in a damaged file); code that walks time
// must not assume the grid.

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace appointments {

inline constexpr std::size_t kRecordSize = 136;
inline constexpr std::size_t kMaxTextLength = 100;
inline constexpr std::size_t kRecurrenceSize = 17;
inline constexpr std::size_t kKeyLength = 10;
inline constexpr std::int16_t kNoTime = -1;

// Field offsets inside the record.
inline constexpr std::size_t kOffsetStatus = 0;
inline constexpr std::size_t kOffsetDepartment = 4;
inline constexpr std::size_t kOffsetArea = 6;
inline constexpr std::size_t kOffsetText = 8;
inline constexpr std::size_t kOffsetDate = 109;
inline constexpr std::size_t kOffsetStart = 113;
inline constexpr std::size_t kOffsetDuration = 115;
inline constexpr std::size_t kOffsetRecurrence = 117;
inline constexpr std::size_t kOffsetReserved = 134;

using Record = std::array<std::uint8_t, kRecordSize>;
using Key = std::array<std::uint8_t, kKeyLength>;
// The follow-up rule exactly as stored; followup/ decodes it. All zero: none.
using RecurrenceBytes = std::array<std::uint8_t, kRecurrenceSize>;

struct Appointment {
    std::int32_t status = 0;  // 0 while in use; a freed record holds its chain link
    std::int16_t department = 0;
    std::int16_t area = 0;
    std::string text;       // ANSI in memory, at most 100 bytes
    std::int32_t date = 0;  // DayNumber
    std::int16_t start = kNoTime;
    std::int16_t duration = 5;
    RecurrenceBytes recurrence{};

    std::int32_t recordNumber = 0;  // 0: not stored yet
    bool deleteRequested = false;

    [[nodiscard]] bool hasTime() const { return start != kNoTime; }
    // Same stored content (record number and delete wish not compared).
    [[nodiscard]] bool sameContent(const Appointment& other) const;
};

// The record with status, the text (cut to 100 bytes; the bytes after it zero),
// and the reserved bytes zero.
[[nodiscard]] Record encodeRecord(const Appointment& a);
// Reads every field; `recordNumber` and `deleteRequested` stay at their defaults.
// A length byte above 100 is read as 100.
[[nodiscard]] Appointment decodeRecord(std::span<const std::uint8_t, kRecordSize> bytes);
// The status field of a raw record (0: in use).
[[nodiscard]] std::int32_t recordStatus(std::span<const std::uint8_t, kRecordSize> bytes);

// The three index keys, big-endian so that byte order is numeric order.
[[nodiscard]] Key dateKey(std::int32_t date, std::int16_t start, std::int16_t department,
                          std::int16_t area);
[[nodiscard]] Key departmentKey(std::int16_t department, std::int32_t date, std::int16_t start,
                                std::int16_t area);
[[nodiscard]] Key areaKey(std::int16_t area, std::int32_t date, std::int16_t start,
                          std::int16_t department);
[[nodiscard]] Key dateKeyOf(const Appointment& a);
[[nodiscard]] Key departmentKeyOf(const Appointment& a);
[[nodiscard]] Key areaKeyOf(const Appointment& a);
// The key as the index files take it: its ten bytes as a byte string.
[[nodiscard]] std::string keyText(const Key& key);

// The date held big-endian in the first four bytes of a date-index key; 0 for a
// key shorter than four bytes.
[[nodiscard]] std::int32_t dateOfKey(std::span<const std::uint8_t> key);

}  // namespace appointments
