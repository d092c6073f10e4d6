/*
 * Moves blocking work off the loop thread. submit() queues a task, and work(), on the worker's own
 * thread, takes tasks from the front and runs each outside the lock. A task's completion then
 * passes through a second queue and a handler posted to the loop's io_context. mutex_ guards both
 * queues and stopping_, while pending_ belongs to the loop thread.
 */
#include "platform/app/BackgroundWorker.h"

#include <exception>

#include <boost/asio/post.hpp>
#include <spdlog/spdlog.h>

#include "platform/app/AsioContext.h"

namespace platform {

BackgroundWorker::BackgroundWorker(EventLoop& loop) : loop_(loop) {}

BackgroundWorker::~BackgroundWorker() {
    *alive_ = false;
    if (!thread_.joinable()) return;
    {
        std::lock_guard hold(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWorker::submit(Job job, Completion done) {
    {
        std::lock_guard hold(mutex_);
        jobs_.push_back({std::move(job), std::move(done)});
    }
    ++pending_;
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void BackgroundWorker::work() {
    std::unique_lock hold(mutex_);
    while (true) {
        wake_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Task task = std::move(jobs_.front());
        jobs_.pop_front();
        // A job may block for long, and submit() on the loop thread needs this lock.
        hold.unlock();
        try {
            task.job();
        } catch (const std::exception& e) {
            spdlog::error("[app] background job failed: {}", e.what());
        }
        // Reached after a logged exception too, so a failed job still gets its completion.
        finished(std::move(task.done));
        hold.lock();
    }
}

// Worker thread: queue the completion, then wake the loop through its context,
// which is safe from any thread.
void BackgroundWorker::finished(Completion done) {
    {
        std::lock_guard hold(mutex_);
        finished_.push_back(std::move(done));
    }
    boost::asio::post(asioContext(loop_), [this, alive = alive_] {
        if (*alive) deliverOne();
    });
}

// One completion per wake-up: one that throws loses only itself.
void BackgroundWorker::deliverOne() {
    Completion done;
    {
        std::lock_guard hold(mutex_);
        if (finished_.empty()) return;
        done = std::move(finished_.front());
        finished_.pop_front();
    }
    --pending_;
    if (done) done();
}

}  // namespace platform
