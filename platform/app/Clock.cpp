/*
 * Reads the standard library's steady and system clocks, cutting both down to whole milliseconds
 * since their epochs.
 */
#include "platform/app/Clock.h"

#include <chrono>

namespace platform {

std::int64_t monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t wallClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
