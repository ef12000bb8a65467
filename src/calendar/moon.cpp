#include "calendar/moon.h"

#include <cstdio>

namespace calendar {
namespace {

// The groups of mean lunations from the first one at or before 1582; earlier
// groups lie before the calendar's range and are never reached. The last row
// is the end mark.
struct Group {
    std::int32_t a;  // day number of the group's first mean new moon
    int t1;          // its time of day, hundredths of a day
    int t2;          // the Moon's mean anomaly, four-hundredths of a revolution
    int t3;          // the Sun's mean anomaly, four-hundredths of a revolution
};
constexpr Group kGroups[] = {
    {2293856, 64, 244, 111}, {2304428, 59, 113, 88},  {2311013, 92, 110, 100},
    {2321585, 87, 379, 78},  {2332157, 82, 249, 55},  {2342729, 77, 118, 33},
    {2353301, 72, 387, 10},  {2363873, 67, 257, 387}, {2374445, 62, 126, 365},
    {2385017, 57, 396, 342}, {2395589, 52, 265, 320}, {2406161, 47, 134, 297},
    {2416733, 42, 4, 275},   {2427305, 37, 273, 252}, {2433890, 70, 270, 264},
    {2444462, 65, 139, 241}, {2455034, 60, 9, 219},   {2465606, 55, 278, 196},
    {2476178, 50, 148, 174}, {2486750, 45, 17, 151},  {2497322, 40, 287, 129},
    {2507894, 35, 156, 106}, {2518466, 30, 25, 84},   {2529038, 25, 295, 61},
    {2539610, 20, 164, 39},  {2550182, 15, 34, 16},   {2560754, 10, 303, 394},
    {2571326, 5, 173, 371},  {2577911, 37, 169, 383}, {2588483, 32, 39, 360},
    {3000000, 0, 0, 0},
};
constexpr int kGroupCount = static_cast<int>(std::size(kGroups));  // with the end mark
constexpr int kLunations = 360;

// Mean lunation b (0..359) of a group: its distance in hundredths of a day and
// the advances of the two anomalies, each rounded to the nearest unit.
struct Lunation {
    std::int32_t days;
    int hundredths;
    int moonAnomaly;
    int sunAnomaly;
};
constexpr Lunation lunation(int b) {
    const std::int64_t h = (static_cast<std::int64_t>(b) * 29530589 + 5000) / 10000;
    const std::int64_t u2 = (static_cast<std::int64_t>(b) * 2868542 + 50000) / 100000;
    const std::int64_t u3 = (static_cast<std::int64_t>(b) * 3233924 + 50000) / 100000;
    return {static_cast<std::int32_t>(h / 100), static_cast<int>(h % 100),
            static_cast<int>(u2 % 400), static_cast<int>(u3 % 400)};
}
static_assert(lunation(1).days == 29 && lunation(1).hundredths == 53);
static_assert(lunation(1).moonAnomaly == 29 && lunation(1).sunAnomaly == 32);
static_assert(lunation(2).days == 59 && lunation(2).hundredths == 6);
static_assert(lunation(2).moonAnomaly == 57 && lunation(2).sunAnomaly == 65);
static_assert(lunation(359).days == 10601 && lunation(359).hundredths == 48);
static_assert(lunation(359).moonAnomaly == 298 && lunation(359).sunAnomaly == 10);

// Corrections by fortieths of a revolution of the anomaly.
constexpr int kNewMoonByMoon[40] = {44, 38, 32, 26, 21, 16, 12, 8,  6,  4,  3,  3,  4,  6,
                                    9,  13, 18, 24, 30, 37, 44, 50, 57, 63, 69, 74, 78, 81,
                                    83, 84, 84, 83, 81, 79, 75, 71, 66, 61, 55, 49};
constexpr int kNewMoonBySun[40] = {17, 20, 23, 26, 28, 30, 32, 33, 34, 35, 35, 35, 34, 33,
                                   31, 30, 27, 25, 23, 20, 17, 15, 12, 10, 7,  5,  4,  2,
                                   1,  0,  0,  0,  1,  2,  3,  5,  7,  9,  12, 15};
constexpr int kFullMoonDays(int x) {
    return (x >= 23 && x <= 35) ? 14 : 15;
}
constexpr int kFullMoonByMoon[40] = {30, 37, 43, 48, 53, 56, 59, 60, 61, 61, 59, 57, 54, 50,
                                     45, 40, 35, 29, 23, 18, 12, 6,  0,  95, 91, 87, 84, 81,
                                     80, 79, 80, 81, 84, 87, 92, 97, 3,  9,  16, 23};
constexpr int kFullMoonBySun[40] = {22, 25, 27, 29, 31, 33, 34, 35, 35, 35, 34, 33, 32, 30,
                                    28, 26, 24, 21, 18, 16, 13, 11, 8,  6,  4,  3,  1,  1,
                                    0,  0,  0,  1,  3,  4,  6,  8,  11, 14, 16, 19};

// The number of mean lunations from the first new moon of group a to that of
// the next group: 358 or 223.
int lunationsInGroup(int a) {
    const std::int64_t from = static_cast<std::int64_t>(kGroups[a].a) * 100 + kGroups[a].t1;
    const std::int64_t to = static_cast<std::int64_t>(kGroups[a + 1].a) * 100 + kGroups[a + 1].t1;
    return static_cast<int>(((to - from) * 10000 + 29530589 / 2) / 29530589);
}

MoonPhase phaseAt(std::int32_t day, int f) {
    while (f >= 100) {
        f -= 100;
        ++day;
    }
    while (f < 0) {
        f += 100;
        --day;
    }
    MoonPhase phase;
    if (!dayNumberInRange(day)) {
        return phase;
    }
    const CalendarDate d = dateOf(day);
    phase.day = static_cast<std::int16_t>(d.day);
    phase.month = static_cast<std::int16_t>(d.month);
    phase.year = static_cast<std::int16_t>(d.year);
    const int minutes = f * 1440 / 100;
    phase.hour = static_cast<std::uint8_t>(minutes / 60);
    phase.minute = static_cast<std::uint8_t>(minutes % 60);
    return phase;
}

}  // namespace

int goldenNumber(int year) {
    const int g = (year + 1) % 19;
    return g == 0 ? 19 : g;
}

MoonPhaseSet moonPhasesOf(int month, int year) {
    const DayNumber t = dayNumberOf(1, month, year);
    int a = 0;
    while (a + 1 < kGroupCount - 1 && kGroups[a + 1].a < t) {
        ++a;
    }
    int b = 0;
    while (b + 1 < kLunations && kGroups[a].a + lunation(b + 1).days < t) {
        ++b;
    }
    MoonPhaseSet set;
    bool pastLastGroup = false;  // lunations after the end mark stay zeroed
    for (int k = 0; k < 3 && !pastLastGroup; ++k) {
        const Group& g = kGroups[a];
        const Lunation l = lunation(b);
        // Anomaly in fortieths, rounded with halves up (the sums are never negative).
        const int x1 = ((g.t2 + l.moonAnomaly + 5) / 10) % 40;
        const int x2 = ((g.t3 + l.sunAnomaly + 5) / 10) % 40;
        const std::int32_t mean = g.a + l.days;
        set[static_cast<std::size_t>(k)] =
            phaseAt(mean, g.t1 + l.hundredths + kNewMoonByMoon[x1] + kNewMoonBySun[x2]);
        set[static_cast<std::size_t>(k) + 3] =
            phaseAt(mean + kFullMoonDays(x1),
                    g.t1 + l.hundredths + kFullMoonByMoon[x1] + kFullMoonBySun[x2]);
        if (++b == kLunations) {
            // The last rows of a group of 358 lunations are already the first
            // lunations of the next group; carry on after them there rather
            // than give the same moons twice.
            b = kLunations - lunationsInGroup(a);
            ++a;
            pastLastGroup = a >= kGroupCount - 1;
        }
    }
    return set;
}

std::string moonPhaseText(int month, int kind, const MoonPhaseSet& set) {
    std::string text;
    if (kind != kNewMoons && kind != kFullMoons) {
        return text;
    }
    for (int k = kind - 1; k < kind + 2; ++k) {
        const MoonPhase& p = set[static_cast<std::size_t>(k)];
        if (p.month != month) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", p.hour, p.minute);
        text += dateTextOf(p.day, p.month, p.year);
        text += ", ";
        text += time;
    }
    return text;
}

std::int32_t julianYear(DayNumber n) {
    return (n * 100) / 36525 + 1;
}

int cycle15(std::int32_t j) {
    const int c = static_cast<int>((j - 4713 + 3) % 15);
    return c < 0 ? c + 15 : c;
}

}  // namespace calendar
