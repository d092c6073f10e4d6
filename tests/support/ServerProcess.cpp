/*
 * Runs the server binary as a child process, learns its ports from the first line it prints, and
 * stops it on destruction. The public constructors create a temporary folder and hand over to the
 * private one, which forks with the child's standard output tied to a pipe and then waits in
 * readPorts. Once the child has been collected, its status stays in exitStatus_, which signal,
 * waitExit and cleanUp check first so that they do not act on a process id the system may have
 * reused.
 */
#include "support/ServerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto START_TIMEOUT = std::chrono::seconds(20);
constexpr auto STOP_GRACE = std::chrono::seconds(5);

std::filesystem::path makeTempDir() {
    auto pattern = (std::filesystem::temp_directory_path() / "brl-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string serverBinary() {
    const char* path = std::getenv("BRL_SERVER_BIN");
    if (!path || !*path) throw std::runtime_error("BRL_SERVER_BIN is not set");
    return path;
}

[[noreturn]] void execServer(const std::vector<std::string>& args, int stdoutFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
    dup2(stdoutFd, STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and buffered output copied from the
    // test program by fork.
    _exit(127);
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> extraArgs)
    : ServerProcess(makeTempDir(), {}, std::move(extraArgs)) {}

ServerProcess::ServerProcess(std::filesystem::path dataFile, std::vector<std::string> extraArgs)
    : ServerProcess(makeTempDir(), std::move(dataFile), std::move(extraArgs)) {}

// The folder is a member declared before the data file, so it is already set when the default path
// is built from it.
ServerProcess::ServerProcess(std::filesystem::path tempDir, std::filesystem::path dataFile,
                             std::vector<std::string> extraArgs)
    : tempDir_(std::move(tempDir)), dataFile_(dataFile.empty() ? tempDir_ / "accounts.sqlite" : std::move(dataFile)) {
    std::vector<std::string> args{serverBinary(), "--ws-port", "0", "--http-port", "0", "--data", dataFile_.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        execServer(args, pipeFds[1]);
    }
    // The parent must give up its copy of the writing end, or read would never report the end of
    // the stream when the child dies.
    close(pipeFds[1]);
    stdoutFd_ = pipeFds[0];
    if (pid_ < 0) throw std::runtime_error("fork failed");
    try {
        readPorts();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the child, the
        // pipe and the folder are released here.
        cleanUp();
        throw;
    }
}

ServerProcess::~ServerProcess() { cleanUp(); }

void ServerProcess::cleanUp() {
    if (pid_ > 0 && !exitStatus_) {
        kill(pid_, SIGTERM);
        if (!waitExit(std::chrono::duration_cast<std::chrono::milliseconds>(STOP_GRACE))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_ = -1;
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = -1;
    std::error_code ignored;
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
    tempDir_.clear();
}

void ServerProcess::readPorts() {
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    // A read may return part of the line, so pieces are gathered until the newline, all under one
    // deadline.
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{stdoutFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error("the server did not report its ports in time");
        char buffer[256];
        ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the server exited before reporting its ports");
        line.append(buffer, static_cast<std::size_t>(n));
    }
    unsigned ws = 0, http = 0;
    if (std::sscanf(line.c_str(), "ws=%u http=%u", &ws, &http) != 2)
        throw std::runtime_error("unexpected first line: " + line);
    wsPort_ = static_cast<std::uint16_t>(ws);
    httpPort_ = static_cast<std::uint16_t>(http);
}

void ServerProcess::signal(int number) {
    if (pid_ > 0 && !exitStatus_) kill(pid_, number);
}

std::optional<int> ServerProcess::waitExit(std::chrono::milliseconds timeout) {
    if (exitStatus_) return exitStatus_;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // A death by signal is reported the way a shell does: SIGKILL, number 9, gives 137.
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitStatus_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
