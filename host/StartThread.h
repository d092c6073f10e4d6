#pragma once
#include <functional>
#include <string>

namespace host {

// Runs work on a new thread with an 8 MiB stack and waits for it. Returns false
// with "unable to create thread with 8MiB stack" in error when the thread cannot
// be made, or with the text of an exception that escaped work.
bool runOnStartThread(const std::function<void()>& work, std::string& error);

}  // namespace host
