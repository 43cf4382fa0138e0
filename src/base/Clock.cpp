/*
 * Reads the steady clock, so changes to the system time do not disturb intervals.
 */
#include "base/Clock.h"

#include <chrono>

namespace base {

std::int64_t MonotonicClock::now_ns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace base
