#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}

// One thread for slow work (password hashing) that must not hold up the loop.
// A job runs on the worker and returns a completion, which is posted back to
// the loop's io_context and runs there, so game state is only touched on the
// loop thread. submit() and pending() are called on the loop thread only.
class WorkerThread {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;  // should not throw; if it does, its completion is lost

    explicit WorkerThread(boost::asio::io_context& loop);
    // Abandons jobs not started and waits for the running one. Must happen
    // before the loop's io_context is destroyed and after it last runs.
    ~WorkerThread();

    void submit(Job job);
    std::size_t pending() const;  // submitted, completion not yet run

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
