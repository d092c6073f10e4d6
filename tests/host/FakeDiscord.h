#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// A stand-in for the Discord desktop client: a Unix-socket listener at
// <folder>/discord-ipc-<n> that records every frame it receives. Like a strict
// open-source IPC server, it counts a frame that did not arrive in one read as split.
class FakeDiscord {
public:
    // HangUpAfterHandshake hangs up the first connection only; later ones get Ready.
    enum class Reply { Ready, Never, BadUtf8, BadJson, HugeLength, Close, NotReady, EventNotText, HangUpAfterHandshake };

    struct Frame {
        std::uint32_t opcode = 0;
        nlohmann::json payload;
    };

    FakeDiscord(const std::filesystem::path& folder, int n, Reply reply = Reply::Ready);
    ~FakeDiscord();

    int connections() const { return connections_; }
    int splitFrames() const { return split_; }
    std::vector<Frame> frames() const;
    // Waits up to two seconds for count frames in all; false when they do not come.
    bool waitForFrames(std::size_t count) const;
    // Waits until the last connection was closed by this side.
    bool waitForHangUp() const;

private:
    void serve();
    void talk(int fd);
    bool consume(std::vector<std::uint8_t>& buffer, int fd, bool& answered);

    std::filesystem::path path_;
    Reply reply_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> split_{0};
    std::atomic<bool> hungUp_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Frame> frames_;
    std::thread thread_;
};

// A fresh folder under the system's temporary folder, removed on destruction, with
// XDG_RUNTIME_DIR pointing at it meanwhile.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
