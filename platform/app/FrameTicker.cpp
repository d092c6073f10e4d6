/*
 * Runs a frame's callbacks in two passes, one-shot requests and then listeners, while letting
 * those callbacks change the lists. During a tick, add() parks entries in added_ and remove() only
 * marks those in listeners_; tick() sweeps and merges once both passes are over.
 */
#include "platform/app/FrameTicker.h"

#include <algorithm>

namespace platform {

FrameCallbackId FrameTicker::add(Listener listener, TickerPriority priority) {
    const FrameCallbackId id = nextId_++;
    added_.push_back({id, priority, std::move(listener)});
    if (!ticking_) mergeAdded();
    return id;
}

void FrameTicker::remove(FrameCallbackId id) {
    // Only marked while ticking: the listener may be the one running, and the
    // running loop's indices must stay valid.
    for (auto& e : listeners_)
        if (e.id == id) e.live = false;
    if (!ticking_) std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
    std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
}

FrameCallbackId FrameTicker::requestFrame(FrameCallback callback) {
    const FrameCallbackId id = nextId_++;
    requests_.push_back({id, std::move(callback)});
    return id;
}

// Clears the function instead of erasing the entry, so a callback can cancel a later one of the
// same frame without disturbing the walk over running_.
void FrameTicker::cancelFrame(FrameCallbackId id) {
    for (auto* list : {&requests_, &running_})
        for (auto& r : *list)
            if (r.id == id) r.fn = nullptr;
}

void FrameTicker::tick(std::int64_t nowMs) {
    // lastMs_ is -1 until the first tick. A time earlier than the last one gives a length of 0,
    // not a negative one.
    deltaMs_ = lastMs_ < 0 ? 1000.0 / 60.0 : static_cast<double>(std::max<std::int64_t>(nowMs - lastMs_, 0));
    lastMs_ = nowMs;
    ++frames_;
    ticking_ = true;
    runRequests();
    runListeners();
    ticking_ = false;
    std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
    mergeAdded();
}

void FrameTicker::runRequests() {
    // Requests made by a callback wait for the next frame, as display-frame callbacks do.
    running_.swap(requests_);
    for (auto& r : running_)
        if (r.fn) {
            // Moved out first, so a callback that cancels its own id does not destroy the function
            // being run.
            auto fn = std::move(r.fn);
            r.fn = nullptr;
            fn(lastMs_);
        }
    running_.clear();
}

void FrameTicker::runListeners() {
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].live) listeners_[i].fn(*this);
}

void FrameTicker::mergeAdded() {
    for (auto& e : added_) {
        // upper_bound lands behind entries of equal priority: a Normal listener joining High,
        // Normal, Low goes in at index 2.
        auto after = std::upper_bound(listeners_.begin(), listeners_.end(), e.priority,
                                      [](TickerPriority p, const Entry& x) { return p < x.priority; });
        listeners_.insert(after, std::move(e));
    }
    added_.clear();
}

std::size_t FrameTicker::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.live; }) +
           added_.size();
}

}  // namespace platform
