// followup/recurrence_rule.h
//
// The follow-up rule of an appointment: the 17-byte block at offset 117 of the
// appointment record, little-endian. All 17 bytes zero means no follow-up. The
// block is kept as its bytes so that values a kind does not use (and bytes written
// elsewhere) survive a round trip unchanged; the accessors read and write the
// fields by offset.
//
//   0     calendarLetter (type letter of the calendar, kinds 1, 2 and 10; else 0)
//   1..2  count: follow-ups left, 0..999; -1 unlimited
//   3..4  holidayMode: 0 Exact, -1 WorkingDayBefore, 1 WorkingDayAfter, 2 Skip
//   5     kind: 0 none, 1..10
//   6..16 parameters: P1 at 6, P2 at 8, P3 at 10 (signed 16-bit);
//         kind 10 holds a holiday rule record at 6..16 whose fromYear (7..8)
//         carries the distance in days from the holiday (-99..99).

#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace followup {

inline constexpr std::size_t kRuleSize = 17;

enum class RuleKind : std::uint8_t {
    None = 0,
    EveryNDays = 1,
    EveryNWorkingDays = 2,
    MonthlyOnDay = 3,
    MonthlyOnWorkingDay = 4,
    MonthlyInWeek = 5,
    MonthlyOnWeekday = 6,
    Yearly = 7,
    Weekly = 8,
    DateAndWeekday = 9,
    RelativeToHoliday = 10,
};

// The stored values of holidayMode.
enum class HolidayMode : std::int16_t {
    WorkingDayBefore = -1,
    Exact = 0,
    WorkingDayAfter = 1,
    Skip = 2
};

// The offsets of the 16-bit values, for code that names a value by its place.
inline constexpr std::size_t kP1Offset = 6;
inline constexpr std::size_t kP2Offset = 8;
inline constexpr std::size_t kP3Offset = 10;
inline constexpr std::size_t kDistanceOffset = 7;  // kind 10: the holiday record's fromYear

struct RecurrenceRule {
    std::array<std::uint8_t, kRuleSize> bytes{};

    [[nodiscard]] bool isNone() const;

    [[nodiscard]] std::uint8_t calendarLetter() const { return bytes[0]; }
    void setCalendarLetter(std::uint8_t letter) { bytes[0] = letter; }
    [[nodiscard]] std::int16_t count() const { return int16At(1); }
    void setCount(std::int16_t count) { setInt16At(1, count); }
    // The raw stored mode (a file may hold a value outside the four).
    [[nodiscard]] std::int16_t holidayMode() const { return int16At(3); }
    void setHolidayMode(HolidayMode mode) { setInt16At(3, static_cast<std::int16_t>(mode)); }
    void setHolidayModeValue(std::int16_t mode) { setInt16At(3, mode); }
    // The raw stored kind (0..10 are known).
    [[nodiscard]] std::uint8_t kind() const { return bytes[5]; }
    void setKind(RuleKind kind) { bytes[5] = static_cast<std::uint8_t>(kind); }
    void setKindValue(std::uint8_t kind) { bytes[5] = kind; }

    [[nodiscard]] std::int16_t p1() const { return int16At(kP1Offset); }
    [[nodiscard]] std::int16_t p2() const { return int16At(kP2Offset); }
    [[nodiscard]] std::int16_t p3() const { return int16At(kP3Offset); }
    void setP1(std::int16_t v) { setInt16At(kP1Offset, v); }
    void setP2(std::int16_t v) { setInt16At(kP2Offset, v); }
    void setP3(std::int16_t v) { setInt16At(kP3Offset, v); }

    // Kind 10: the holiday rule record (11 bytes at offset 6) and the distance.
    [[nodiscard]] std::array<std::uint8_t, 11> holidayRecord() const;
    void setHolidayRecord(std::span<const std::uint8_t, 11> record);
    [[nodiscard]] std::int16_t distance() const { return int16At(kDistanceOffset); }
    void setDistance(std::int16_t days) { setInt16At(kDistanceOffset, days); }

    [[nodiscard]] std::int16_t int16At(std::size_t offset) const;
    void setInt16At(std::size_t offset, std::int16_t value);

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};

// The 17 bytes as stored in the appointment record, and back.
std::array<std::uint8_t, kRuleSize> encodeRule(const RecurrenceRule& rule);
RecurrenceRule decodeRule(std::span<const std::uint8_t, kRuleSize> bytes);

}  // namespace followup
