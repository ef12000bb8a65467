// calendar/holiday_rule.h
//
// One holiday definition of a calendar file: an 11-byte rule record and a name,
// and how the rule is placed on a day of a given year. The byte layout is in
// docs/formats/calendar-file.md.

#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace calendar {

inline constexpr std::size_t kHolidayRecordSize = 11;

// Rule kinds (the letter stored in the record).
inline constexpr char kFixedDate = 'D';         // value: day of year in a common year
inline constexpr char kWeekdayOnOrAfter = 'W';  // value as D, plus the weekday sought
inline constexpr char kEasterRelative = 'O';    // value: signed days from Easter Sunday
inline constexpr char kAdventRelative = 'A';    // value: signed days from the first Advent
inline constexpr char kLeapDay = 'S';           // 29 February of leap years

struct HolidayRule {
    bool active = false;        // only an active holiday makes its day free
    std::int16_t fromYear = 0;  // first year it exists; 0 = no lower limit
    std::int16_t toYear = 0;    // last year it exists; 0 = no upper limit
    char kind = kFixedDate;
    std::int16_t value = 0;
    std::uint16_t reserved = 0;  // kept and written back as read
    std::uint8_t weekday = 0;    // kind W: 0 = Monday ... 6 = Sunday
    std::string name;            // ANSI in memory, OEM in the file

    friend bool operator==(const HolidayRule&, const HolidayRule&) = default;
};

// The 11-byte rule record, little-endian. The name is stored elsewhere in the file.
std::array<std::uint8_t, kHolidayRecordSize> encodeHolidayRecord(const HolidayRule& rule);
// Fills every field of `rule` except the name from exactly 11 bytes.
void decodeHolidayRecord(std::span<const std::uint8_t, kHolidayRecordSize> bytes,
                         HolidayRule& rule);

// Day of the year of Easter Sunday by the epact and full-moon tables.
int easterSundayOf(int year);
// Day of the year of the first Sunday of Advent (the Sunday on or after 27 November).
int firstAdventOf(int year);
// The day of the year on which the rule falls in `year`, 0 if none (out of its
// years, an unknown kind, or placed outside the year). `active` does not matter.
int holidayDayOfYearOf(const HolidayRule& rule, int year);

}  // namespace calendar
