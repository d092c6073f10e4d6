#include "platform/app/FrameLoop.h"

#include <algorithm>

#include "platform/app/EventLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"

namespace platform {

FrameLoop::FrameLoop(EventLoop& loop, Window& window, FrameTicker& ticker)
    : loop_(loop), window_(window), ticker_(ticker) {}

void FrameLoop::run() {
    stopped_ = false;
    while (!stopped_) {
        const std::int64_t wait = turn();
        if (!stopped_ && wait > 0) loop_.waitFor(wait);
    }
}

std::int64_t FrameLoop::turn() {
    window_.pollEvents([this](const InputEvent& e) { deliver(e); });
    if (stopped_) return 0;  // a quit request ends the turn before any more work
    loop_.poll();
    const std::int64_t now = loop_.nowMs();
    if (now >= nextFrameMs_) {
        ticker_.tick(now);
        window_.swap();
        const std::int64_t interval = window_.frameIntervalMs();
        // Keep the cadence, unless a slow frame left us more than a frame behind.
        nextFrameMs_ = nextFrameMs_ + interval > now ? nextFrameMs_ + interval : now + interval;
    }
    return std::max<std::int64_t>(nextFrameMs_ - loop_.nowMs(), 0);
}

void FrameLoop::deliver(const InputEvent& event) {
    if (sink_) sink_(event);
    if (std::holds_alternative<QuitRequest>(event)) stopped_ = true;
}

}  // namespace platform
