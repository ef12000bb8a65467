// platform/timer.h
//
// One wake-up on the program's own thread: the work runs once, later, from the
// message loop. Realised in platform/qt/; tests fire it by hand.

#pragma once
#include <cstdint>
#include <functional>

namespace platform {

class Timer {
public:
    virtual ~Timer() = default;
    // Runs `due` once after about `milliseconds`; replaces a wake-up not yet run.
    virtual void start(std::int64_t milliseconds, std::function<void()> due) = 0;
    // Forgets a wake-up not yet run.
    virtual void stop() = 0;
};

}  // namespace platform
