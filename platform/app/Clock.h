#pragma once
#include <cstdint>

namespace platform {

// Milliseconds of a monotonic clock, for timers, frame lengths and time-outs.
std::int64_t monotonicMs();
// Milliseconds since 1970 (wall clock), for dates and cache-busting day numbers.
std::int64_t wallClockMs();

}  // namespace platform
