/*
 * Runs the game as a child process and lets a test follow it from outside. The constructor
 * prepares the folder, forks and executes the binary; from then on parent and child share just
 * files: the script going in, the log and screenshots coming out. The polling methods go through
 * running(), which reaps the child once and keeps its status in status_, so later calls and the
 * destructor know there is nothing left to wait for. The two free functions at the end judge
 * screenshots by colour.
 */
#include "GameRun.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

GameRun::GameRun(Options o)
    : folder_(o.folder), screens_(o.folder / "screens"), log_(o.folder / "game.log") {
    std::filesystem::create_directories(folder_);
    // Pictures of an earlier run in the same folder would satisfy waitForScreenshot() at once.
    std::filesystem::remove_all(screens_);
    const auto scriptPath = folder_ / "run.script";
    writeFile(scriptPath, o.script);
    const std::string http = "http://127.0.0.1:" + std::to_string(o.httpPort) + "/";
    const std::string storage = (o.storage.empty() ? folder_ / "store.sqlite" : o.storage).string();
    std::vector<std::string> args{BRL_HOST_BIN,      "--server",       o.server,
                                  "--web-url",       http,             "--resource-url",
                                  http + "ressources/", "--content-url", http + "content/",
                                  "--storage",       storage,          "--script",
                                  scriptPath.string(), "--screenshots", screens_.string()};
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("SDL_VIDEODRIVER", o.display.empty() ? "offscreen" : "x11", 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        // The test programs check leaks in process; at exit the GL driver's own
        // teardown leaves blocks that cannot be attributed and would decide the status.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
        if (o.display.empty()) ::unsetenv("DISPLAY");
        else ::setenv("DISPLAY", o.display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        // execv wants a null-terminated array of mutable pointers. These point into args, which
        // must therefore stay unchanged until the call; 127 is reached only when execv fails.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

GameRun::~GameRun() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool GameRun::running() {
    if (status_) return false;
    int status = 0;
    // WNOHANG returns 0 while the child runs. When it returns the pid the child is reaped and
    // cannot be waited for again, so the status has to be kept here.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    // A death by signal is mapped as shells do: SIGSEGV, 11, gives 139.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> GameRun::wait(std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (running()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        status_ = std::nullopt;
        // The child is reaped by now, so the destructor must not signal this pid, which the system
        // may hand to another process.
        pid_ = -1;
        return std::nullopt;
    }
    return status_;
}

bool GameRun::waitForScreenshot(const std::string& name, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        // The file is looked for before the process, so a picture from a game that has already
        // ended still counts.
        if (std::filesystem::exists(screenshot(name))) return true;
        if (!running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string GameRun::output() const {
    std::ifstream in(log_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

platform::gfx::Image GameRun::image(const std::string& name) const {
    std::string error;
    auto image = platform::gfx::Image::readFile(screenshot(name).string(), error);
    // An unreadable file gives a default image, not an exception.
    return image ? *image : platform::gfx::Image();
}

std::uint16_t GameRun::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0, which makes bind choose a free one; getsockname reads it back.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

double shareNear(const platform::gfx::Image& image, Region r, std::uint32_t rgb, int tolerance) {
    int near = 0, total = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            const std::uint32_t p = image.pixel(x, y);
            ++total;
            bool close = true;
            for (int shift : {24, 16, 8}) {
                // A pixel holds red in its top byte, rgb holds it one byte lower, hence shift - 8.
                // For rgb 0xFF8000 and tolerance 12, pixel 0xF47A05FF is near: the differences are
                // 11, 6 and 5, and the lowest byte is ignored.
                const int got = int((p >> shift) & 0xFF), want = int((rgb >> (shift - 8)) & 0xFF);
                close = close && std::abs(got - want) <= tolerance;
            }
            near += close;
        }
    }
    return total ? double(near) / total : 0;
}

int colourCount(const platform::gfx::Image& image, Region r) {
    std::set<std::uint32_t> colours;
    for (int y = r.y; y < r.y + r.height; y += 2)
        for (int x = r.x; x < r.x + r.width; x += 2) {
            const std::uint32_t p = image.pixel(x, y);
            // Keeps the top four bits of each channel: 0x12345678 and 0x1F3F5F00 both become
            // 0x135.
            colours.insert((p >> 28) << 8 | ((p >> 20) & 0xF) << 4 | ((p >> 12) & 0xF));
        }
    return int(colours.size());
}
