// What the benchmark programs share: the clock and its units, a directory of
// their own for the files they write, and the ten years' book of random
// appointments the book and list benchmarks fill.

#pragma once
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "appointments/appointment.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

inline double micros(Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

// A new directory "<TMPDIR or /tmp>/<prefix>-XXXXXX"; empty, after saying why,
// when it cannot be made.
inline std::string makeTempDir(const char* prefix) {
    const char* base = getenv("TMPDIR");
    std::string dir = std::string(base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(dir.data())) {
        std::perror("mkdtemp");
        return {};
    }
    return dir;
}

struct Workload {
    int appointments;
    int areas;
    int days;
    std::int32_t firstDay;
};

// 100 000 appointments over ten years from 1 January 2000, in 20 areas.
inline constexpr Workload kTenYears{100000, 20, 3652, 2451545};

// The (area, date, start) of each slot given out.
using TakenSlots = std::set<std::tuple<int, int, int>>;

// A 5-minute appointment without a text at a random slot of the workload that
// is not taken yet, now taken: area 1..areas in department 1 + area % 5, a
// start on the 5-minute grid. Random numbers are drawn for area, day and start
// until the slot is free, so that a run with the same seed is the same.
inline appointments::Appointment freeSlot(const Workload& workload, std::mt19937& random,
                                          TakenSlots& taken) {
    for (;;) {
        appointments::Appointment a;
        a.area = static_cast<std::int16_t>(1 + random() % workload.areas);
        a.department = static_cast<std::int16_t>(1 + a.area % 5);
        a.date = workload.firstDay + static_cast<std::int32_t>(random() % workload.days);
        a.start = static_cast<std::int16_t>(5 * (random() % 288));
        a.duration = 5;
        if (taken.insert({a.area, a.date, a.start}).second) {
            return a;
        }
    }
}

}  // namespace bench
