// What the benchmark programs share: the clock and its units, and a directory
// of their own for the files they write.

#pragma once
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>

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

}  // namespace bench
