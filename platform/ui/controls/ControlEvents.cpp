/*
 * Delivers events that controls raise themselves and counts quick repeated presses, each judged
 * against the one before it.
 */
#include "platform/ui/controls/ControlEvents.h"

#include <chrono>
#include <cmath>

#include "platform/ui/Node.h"
#include "platform/ui/events/EventPath.h"

namespace platform::ui {

void fireControlEvent(Node& node, EventType type) {
    Event e{.type = type, .target = &node, .currentTarget = &node};
    if (EventPath::chain(node).empty()) node.handleEvent(e);  // detached: only its own listeners
    else EventPath::dispatch(node, e);
}

int ClickCounter::press(float x, float y) {
    constexpr double kIntervalMs = 500.0;
    constexpr float kSlop = 4.f;
    double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    bool near = std::abs(x - lastX_) <= kSlop && std::abs(y - lastY_) <= kSlop;
    // Distance is taken from the previous press, not the first of the run. A press 5 px away on
    // either axis, or 600 ms later, starts again at 1.
    count_ = (now - lastMs_ <= kIntervalMs && near) ? count_ + 1 : 1;
    lastMs_ = now;
    lastX_ = x;
    lastY_ = y;
    return count_;
}

}  // namespace platform::ui
