// platform/system_clock.h
#pragma once
#include "platform/clock.h"

namespace platform {

// Local date and time of the machine.
LocalDateTime systemNow();

}  // namespace platform
