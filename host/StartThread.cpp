/*
 * Runs a callable on a pthread, whose stack size can be chosen where std::thread offers no such
 * setting, and joins it before returning. Exceptions are caught on that thread and carried back as
 * text in a Job.
 */
#include "host/StartThread.h"

#include <exception>

#include <pthread.h>

namespace host {

namespace {

constexpr std::size_t kStackBytes = 8u << 20;

// Lives on the caller's stack and refers to the caller's work; the join keeps both valid while the
// thread runs.
struct Job {
    const std::function<void()>& work;
    std::string error;
};

void* run(void* arg) {
    auto& job = *static_cast<Job*>(arg);
    try {
        job.work();
    } catch (const std::exception& e) {
        job.error = e.what();
    } catch (...) {
        job.error = "unknown failure";
    }
    return nullptr;
}

}  // namespace

bool runOnStartThread(const std::function<void()>& work, std::string& error) {
    Job job{work, {}};
    pthread_attr_t attributes;
    pthread_t thread;
    bool started = pthread_attr_init(&attributes) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attributes, kStackBytes) == 0 &&
                  pthread_create(&thread, &attributes, &run, &job) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        error = "unable to create thread with 8MiB stack";
        return false;
    }
    // job.error is read only after the join, so it needs no lock.
    pthread_join(thread, nullptr);
    error = job.error;
    return error.empty();
}

}  // namespace host
