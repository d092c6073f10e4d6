#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class TickerPriority : std::uint8_t { High, Normal, Low };

using FrameCallbackId = std::uint64_t;  // 0 is never a valid id

// Runs once per displayed frame: first the display-frame callbacks requested
// before the frame began (one-shot), then the listeners by priority, High before
// Normal before Low, in insertion order within a priority. Drawing is meant to be
// a Low listener. A callback may add or remove any listener, itself included:
// a removal takes effect at once, an addition from the next frame.
// Single-threaded, like the loop that calls tick().
class FrameTicker {
public:
    using Listener = std::function<void(const FrameTicker&)>;
    using FrameCallback = std::function<void(std::int64_t frameTimeMs)>;

    FrameCallbackId add(Listener listener, TickerPriority priority = TickerPriority::Normal);
    void remove(FrameCallbackId id);
    FrameCallbackId requestFrame(FrameCallback callback);
    void cancelFrame(FrameCallbackId id);

    // Runs one frame at nowMs (monotonic milliseconds).
    void tick(std::int64_t nowMs);

    // Length of the frame being run: milliseconds, and sixtieths of a second
    // (1 at 60 frames per second). The first frame counts as one sixtieth.
    double deltaMs() const { return deltaMs_; }
    double deltaFrames() const { return deltaMs_ * 60.0 / 1000.0; }
    std::int64_t frameTimeMs() const { return lastMs_; }
    std::uint64_t frameCount() const { return frames_; }
    std::size_t listenerCount() const;

private:
    struct Entry {
        FrameCallbackId id;
        TickerPriority priority;
        Listener fn;
        bool live = true;
    };
    struct Request {
        FrameCallbackId id;
        FrameCallback fn;
    };
    void runRequests();
    void runListeners();
    void mergeAdded();

    std::vector<Entry> listeners_;  // ordered by priority, then insertion
    std::vector<Entry> added_;
    std::vector<Request> requests_, running_;
    FrameCallbackId nextId_ = 1;
    std::int64_t lastMs_ = -1;
    double deltaMs_ = 1000.0 / 60.0;
    std::uint64_t frames_ = 0;
    bool ticking_ = false;
};

}  // namespace platform
