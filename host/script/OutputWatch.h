#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace host::script {

// The process's standard output, line by line, for a script to wait on. File
// descriptor 1 becomes a pipe that drain() empties into the original output,
// so everything still gets there, only as late as the next drain; the pipe
// holds 1 MiB meanwhile. The loop thread writes and drains, so output that
// fills the pipe between two drains would block it: the game writes a few lines.
// One at a time; loop thread only.
class OutputWatch {
public:
    static constexpr std::size_t kKeptLines = 10000;

    // Null, with the reason in error, when the pipe cannot be made.
    static std::unique_ptr<OutputWatch> start(std::string& error);
    // Drains and puts the original output back.
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    // Passes on what was written since the last drain and keeps its complete lines.
    void drain();
    // The first kept line holding text, or matching pattern when there is one.
    // It and the lines before it are dropped, so a second wait needs a second line.
    std::optional<std::string> take(const std::string& text, const std::regex* pattern);

private:
    OutputWatch(int original, int readEnd) : original_(original), read_(readEnd) {}

    int original_ = -1, read_ = -1;
    std::string partial_;
    std::deque<std::string> lines_;
};

}  // namespace host::script
