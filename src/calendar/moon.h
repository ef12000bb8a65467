// calendar/moon.h
//
// Moon phases and the figures of a date shown by the information window. The
// phases come from fixed tables of mean lunations with two table corrections
// (the Moon's and the Sun's anomaly), in whole days and hundredths of a day;
// times are Universal Time.

#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "calendar/date.h"

namespace calendar {

struct MoonPhase {
    std::int16_t day = 0;  // day, month and year 0: outside 1582..2399
    std::int16_t month = 0;
    std::int16_t year = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    friend bool operator==(const MoonPhase&, const MoonPhase&) = default;
};

// Entries 0..2: the new moons of three consecutive lunations, beginning with the
// lunation whose mean new moon is the last before the 1st of the month (its true
// new moon may fall on the 1st or 2nd); entries 3..5: their full moons.
using MoonPhaseSet = std::array<MoonPhase, 6>;

inline constexpr int kNewMoons = 1;  // `kind` of moonPhaseText
inline constexpr int kFullMoons = 4;

// (year + 1) mod 19, 0 becoming 19.
int goldenNumber(int year);
MoonPhaseSet moonPhasesOf(int month, int year);
// The phases of `kind` that fall in `month`, joined by ", ": " 6. 1. 2000, 17:31".
std::string moonPhaseText(int month, int kind, const MoonPhaseSet& set);
// Year of the Julian period of a day number (counted from 1).
std::int32_t julianYear(DayNumber n);
// Figure 0..14 of the 15-year cycle of a year of the Julian period.
int cycle15(std::int32_t julianPeriodYear);

}  // namespace calendar
