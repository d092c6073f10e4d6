/*
 * Puts a pipe in place of descriptor 1 and copies what arrives there to the original output,
 * keeping it cut into lines as well. start() makes the swap and the destructor undoes it. take()
 * reads nothing itself, so it sees only what an earlier drain() collected.
 */
#include "host/script/OutputWatch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace host::script {
namespace {

constexpr int kPipeBytes = 1 << 20;

// A write may take only part of the data, so this goes on from where it stopped; an interrupted
// write is retried, any other error drops the rest.
void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= std::size_t(n);
    }
}

}  // namespace

std::unique_ptr<OutputWatch> OutputWatch::start(std::string& error) {
    // Text still in stdio's buffer must leave before the swap, or it would end up in the pipe.
    std::fflush(stdout);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot watch the output: ") + std::strerror(errno);
        return nullptr;
    }
    ::fcntl(ends[1], F_SETPIPE_SZ, kPipeBytes);  // a smaller pipe still works
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    const int original = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (original < 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) {
        error = std::string("cannot watch the output: ") + std::strerror(errno);
        for (int fd : {ends[0], ends[1], original})
            if (fd >= 0) ::close(fd);
        return nullptr;
    }
    ::close(ends[1]);
    return std::unique_ptr<OutputWatch>(new OutputWatch(original, ends[0]));
}

OutputWatch::~OutputWatch() {
    // The flush fills the pipe and the drain empties it, so both must come before descriptor 1 is
    // put back.
    std::fflush(stdout);
    drain();
    ::dup2(original_, STDOUT_FILENO);
    ::close(original_);
    ::close(read_);
}

void OutputWatch::drain() {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(read_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        writeAll(original_, buffer, std::size_t(n));
        partial_.append(buffer, std::size_t(n));
        // With "ab\ncd" in partial_, "ab" becomes a line and "cd" waits for its newline.
        for (std::size_t end; (end = partial_.find('\n')) != std::string::npos; partial_.erase(0, end + 1)) {
            lines_.push_back(partial_.substr(0, end));
            if (lines_.size() > kKeptLines) lines_.pop_front();
        }
    }
}

std::optional<std::string> OutputWatch::take(const std::string& text, const std::regex* pattern) {
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
        const bool found = pattern ? std::regex_search(*line, *pattern) : line->find(text) != std::string::npos;
        if (!found) continue;
        std::string out = std::move(*line);
        // Erases the matching line too, which is why its text was moved out first.
        lines_.erase(lines_.begin(), line + 1);
        return out;
    }
    return std::nullopt;
}

}  // namespace host::script
