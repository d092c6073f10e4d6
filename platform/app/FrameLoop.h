#pragma once
#include <cstdint>
#include <functional>

#include "platform/app/InputEvent.h"

namespace platform {

class EventLoop;
class FrameTicker;
class Window;

// The host's main loop on one thread. Each turn: window events go to the sink,
// then the event loop's ready work runs (sockets, HTTP, timers, posts), then, when
// a frame is due, the ticker runs it and the window swaps. Between turns it waits
// on the event loop until the next frame is due; with vsync the swap paces frames.
// All objects must outlive the frame loop.
class FrameLoop {
public:
    FrameLoop(EventLoop& loop, Window& window, FrameTicker& ticker);

    // Receives every window event; a quit request also stops run() at once.
    void setEventSink(std::function<void(const InputEvent&)> sink) { sink_ = std::move(sink); }
    void run();
    void stop() { stopped_ = true; }
    // One turn; returns the milliseconds until the next frame is due.
    std::int64_t turn();

private:
    void deliver(const InputEvent& event);

    EventLoop& loop_;
    Window& window_;
    FrameTicker& ticker_;
    std::function<void(const InputEvent&)> sink_;
    std::int64_t nextFrameMs_ = 0;
    bool stopped_ = false;
};

}  // namespace platform
