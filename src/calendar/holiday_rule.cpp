/*
 * Turns holiday rules into their 11-byte records and back, and finds the day of the year on which
 * a rule falls. holidayDayOfYearOf checks the year limits, then picks a calculation by the kind
 * letter: a day number of a common year, a weekday search, or a signed distance added to
 * easterSundayOf or firstAdventOf. Results are day-of-year numbers counted from 1, which leaves 0
 * free to mean that there is no such day.
 */
#include "calendar/holiday_rule.h"

#include <algorithm>

#include "calendar/date.h"

namespace calendar {

// Casting to uint16_t keeps the bit pattern of a negative number, low byte first: a value of -2 is
// stored as FE FF and decodes to -2 again.
std::array<std::uint8_t, kHolidayRecordSize> encodeHolidayRecord(const HolidayRule& rule) {
    const auto u16 = [](std::int32_t v) { return static_cast<std::uint16_t>(v); };
    const std::uint16_t from = u16(rule.fromYear);
    const std::uint16_t to = u16(rule.toYear);
    const std::uint16_t value = u16(rule.value);
    return {
        static_cast<std::uint8_t>(rule.active ? 1 : 0),
        static_cast<std::uint8_t>(from & 0xFF),
        static_cast<std::uint8_t>(from >> 8),
        static_cast<std::uint8_t>(to & 0xFF),
        static_cast<std::uint8_t>(to >> 8),
        static_cast<std::uint8_t>(rule.kind),
        static_cast<std::uint8_t>(value & 0xFF),
        static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(rule.reserved & 0xFF),
        static_cast<std::uint8_t>(rule.reserved >> 8),
        rule.weekday,
    };
}

// The offsets mirror the byte order of encodeHolidayRecord, so the two must change together. The
// kind letter is taken unchecked; holidayDayOfYearOf gives 0 for an unknown one.
void decodeHolidayRecord(std::span<const std::uint8_t, kHolidayRecordSize> b, HolidayRule& rule) {
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
    };
    const auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(u16(at)); };
    // Any byte other than 0 counts as set, as the old program tested it.
    rule.active = b[0] != 0;
    rule.fromYear = s16(1);
    rule.toYear = s16(3);
    rule.kind = static_cast<char>(b[5]);
    rule.value = s16(6);
    rule.reserved = u16(8);
    rule.weekday = b[10];
}

namespace {

constexpr int kTableSize = 30;
constexpr std::array<int, kTableSize> kEpactRow = {23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                                   13, 12, 11, 10, 9,  8,  7,  6,  5,  4,
                                                   3,  2,  1,  0,  29, 28, 27, 25, 24, 23};
constexpr std::array<int, kTableSize> kGoldenNumberRow = {0,  14, 3,  0,  11, 0,  19, 8,  0,  16,
                                                          5,  0,  13, 2,  0,  10, 0,  18, 7,  0,
                                                          15, 4,  0,  12, 1,  0,  9,  0,  17, 6};
// Positions 0..10 are 21..31 March, 11..29 are 1..19 April.
constexpr int kFullMoonMarchPositions = 11;

// Each value returned here must occur in kEpactRow, because easterSundayOf uses the position found
// without testing for a miss.
int centuryValue(int year) {
    if (year <= 1699) {
        return 1;
    }
    if (year <= 1900) {
        return 0;
    }
    if (year <= 2200) {
        return 29;
    }
    if (year <= 2300) {
        return 28;
    }
    return 27;
}

int fullMoonDay(int position) {
    return position < kFullMoonMarchPositions ? 21 + position
                                              : position - kFullMoonMarchPositions + 1;
}

}  // namespace

// Example 2000: cv 29 stands at i = 24, where the golden-number row already holds 1, so turn is 0.
// g = 2001 % 19 = 6 stands at 29, which is 19 April, brought back to 18 April; the next Sunday is
// 23 April, day 114.
int easterSundayOf(int year) {
    const int cv = centuryValue(year);
    const auto epact = std::find(kEpactRow.begin(), kEpactRow.end(), cv);
    const int i = static_cast<int>(epact - kEpactRow.begin());
    // The golden-number row is a ring turned until its position i holds 1; the
    // turn is computed rather than done step by step.
    const int positionOfOne = static_cast<int>(
        std::find(kGoldenNumberRow.begin(), kGoldenNumberRow.end(), 1) - kGoldenNumberRow.begin());
    const int turn = (positionOfOne - i + kTableSize) % kTableSize;
    int g = (year + 1) % 19;
    // A 0 in kGoldenNumberRow marks a position without a golden number, so searching for 0 would
    // find the wrong place.
    if (g == 0) {
        g = 19;
    }
    const int positionOfG = static_cast<int>(
        std::find(kGoldenNumberRow.begin(), kGoldenNumberRow.end(), g) - kGoldenNumberRow.begin());
    // Adding kTableSize before the remainder keeps the index in 0..29 when the turn is larger than
    // the position.
    const int j = (positionOfG - turn + kTableSize) % kTableSize;

    int d = fullMoonDay(j);
    const bool april = j >= kFullMoonMarchPositions;
    // Keeps Easter from falling after 25 April. In 1954 g is 17 and the table gives 18 April, a
    // Sunday; taking 17 April instead makes Easter the 18th rather than the 25th.
    if (april && (d == 19 || (d == 18 && g > 11))) {
        d -= 1;
    }
    DayNumber n = april ? dayNumberOf(d, 4, year) : dayNumberOf(d, 3, year);
    // The first Sunday after the full moon, the day after it at the earliest.
    do {
        ++n;
    } while (weekdayOf(n) != kSunday);
    const CalendarDate e = dateOf(n);
    return dayOfYear(e.day, e.month, e.year);
}

int firstAdventOf(int year) {
    DayNumber n = dayNumberOf(27, 11, year);
    // Unlike the Easter search, this tests the starting day too, so the result lies between 27
    // November and 3 December.
    while (weekdayOf(n) != kSunday) {
        ++n;
    }
    const CalendarDate a = dateOf(n);
    return dayOfYear(a.day, a.month, a.year);
}

int holidayDayOfYearOf(const HolidayRule& rule, int year) {
    if ((rule.fromYear != 0 && year < rule.fromYear) || (rule.toYear != 0 && year > rule.toYear)) {
        return 0;
    }
    const bool leap = isLeapYear(year);
    const int daysInYear = leap ? 366 : 365;
    // D and W count the day of the year in a common year; from 1 March on a leap
    // year has one day more before it.
    const auto commonYearDay = [&](int v) { return leap && v >= 60 ? v + 1 : v; };
    int result = 0;
    switch (rule.kind) {
        case kFixedDate:
            // Value 59 is 28 February in any year, while 60 is 1 March and becomes 61 in a leap
            // year. No value gives 29 February here; kind S does that.
            result = commonYearDay(rule.value);
            break;
        case kWeekdayOnOrAfter: {
            const int v = commonYearDay(rule.value);
            // The day must exist in this year before it is turned into a date.
            if (v < 1 || v > daysInYear) {
                return 0;
            }
            const CalendarDate start = dateOfDayOfYear(v, year);
            DayNumber n = dayNumberOf(start.day, start.month, year);
            for (int step = 0; step < 7; ++step, ++n) {
                if (!dayNumberInRange(n)) {
                    return 0;
                }
                const CalendarDate d = dateOf(n);
                // A search begun in the last days of December may reach January; the rule then has
                // no day in this year.
                if (d.year != year) {
                    return 0;
                }
                if (weekdayOf(n) == rule.weekday) {
                    result = dayOfYear(d.day, d.month, d.year);
                    break;
                }
            }
            break;
        }
        case kEasterRelative:
            result = easterSundayOf(year) + rule.value;
            break;
        case kAdventRelative:
            result = firstAdventOf(year) + rule.value;
            break;
        case kLeapDay:
            result = leap ? 60 : 0;
            break;
        default:
            return 0;
    }
    // Offsets can lead out of the year, and a kind D value may be 0 or too large; all of these end
    // as 0.
    return result >= 1 && result <= daysInYear ? result : 0;
}

}  // namespace calendar
