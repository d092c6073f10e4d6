#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using TimerId = std::uint64_t;  // 0 is never a valid id

// The single-threaded loop of the client and of tools built on it. Socket and HTTP
// completions, timers and posted work are all delivered on the thread that runs
// the loop, one at a time, never overlapping. Every method is for that thread only.
//
// One turn: ready socket completions, then work posted before the turn began, then
// timers due at the start of the timer step. Work added during a turn waits for the
// next one, so a zero-delay timer or a post that re-posts itself never starves the rest.
// An exception escaping a callback is logged and the loop carries on.
//
// Services built on the loop (HTTP, WebSocket) must be destroyed before it.
class EventLoop {
public:
    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Page-style timers: a one-shot delay and a repeating interval, in milliseconds
    // of the monotonic clock (negative counts as 0). A repeating timer keeps its
    // cadence: the next firing is scheduled from the previous due time, not from when
    // the callback ran; firings missed while the loop was busy are skipped, not
    // bunched. Clearing an unknown or fired id does nothing; a callback may clear its
    // own timer.
    TimerId setTimeout(std::int64_t ms, std::function<void()> fn);
    TimerId setInterval(std::int64_t ms, std::function<void()> fn);
    void clearTimer(TimerId id);

    // Runs fn on the loop thread at the next turn.
    void post(std::function<void()> fn);

    // Runs turns until stop().
    void run();
    // Runs turns until done() is true (checked after each turn) or timeoutMs has
    // passed or stop() was called; returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t timeoutMs);
    // Runs one turn, without waiting.
    void poll();
    // Blocks until something is ready (a socket event, a due timer, posted work) or
    // maxMs has passed; may deliver one socket completion. For a host loop that also
    // pumps window events: poll(), draw, then waitFor(time until the next frame).
    void waitFor(std::int64_t maxMs);
    // Makes the run() or runUntil() in progress return after the current callback.
    void stop();

    std::int64_t nowMs() const;  // monotonic clock

    struct Impl;
    Impl& impl() { return *impl_; }  // for the platform's own services

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
