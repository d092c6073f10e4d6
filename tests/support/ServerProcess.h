#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// The real burrowlark-server (path from BRL_SERVER_BIN) as a child process on
// free loopback ports, with its accounts in a fresh temporary SQLite file.
// The destructor stops it (SIGTERM, then SIGKILL) and removes the temporary folder.
class ServerProcess {
public:
    // Throws std::runtime_error when the server does not report its ports.
    explicit ServerProcess(std::vector<std::string> extraArgs = {});
    // On an accounts file that outlives it: the same world started again.
    ServerProcess(std::filesystem::path dataFile, std::vector<std::string> extraArgs);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t wsPort() const { return wsPort_; }
    std::uint16_t httpPort() const { return httpPort_; }
    const std::filesystem::path& dataFile() const { return dataFile_; }
    const std::filesystem::path& tempDir() const { return tempDir_; }

    void signal(int number);
    // Waits for the process to end by itself; its exit status, or nothing on timeout.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);

private:
    ServerProcess(std::filesystem::path tempDir, std::filesystem::path dataFile, std::vector<std::string> extraArgs);
    void readPorts();
    void cleanUp();

    std::filesystem::path tempDir_;
    std::filesystem::path dataFile_;
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::optional<int> exitStatus_;
    std::uint16_t wsPort_ = 0;
    std::uint16_t httpPort_ = 0;
};
