#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/app/EventLoop.h"

namespace platform {

// Runs blocking jobs one at a time, in order, on a thread of its own (started at
// the first submit), and hands each completion back on the loop's thread at the
// loop's socket-completion step, so the frame loop never waits on them. Each
// finished job wakes the loop at once.
// submit(), pending() and the destructor belong to the loop's thread. Destroying
// the worker waits for the job in progress, drops the others and calls no
// completion afterwards. Destroy it before the loop.
class BackgroundWorker {
public:
    using Job = std::function<void()>;        // runs on the worker thread
    using Completion = std::function<void()>; // runs on the loop thread after its job

    explicit BackgroundWorker(EventLoop& loop);
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void submit(Job job, Completion done);
    // Jobs submitted whose completion has not run yet.
    int pending() const { return pending_; }

private:
    struct Task {
        Job job;
        Completion done;
    };
    void work();
    void finished(Completion done);
    void deliverOne();

    EventLoop& loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> jobs_;
    std::deque<Completion> finished_;
    bool stopping_ = false;
    int pending_ = 0;
    // Read and cleared on the loop thread only: wake-ups queued on the loop
    // check it, so none reaches a destroyed worker.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread thread_;
};

}  // namespace platform
