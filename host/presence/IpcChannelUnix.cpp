/*
 * Implements the channel over a Unix stream socket. open walks the candidate paths and keeps the
 * first descriptor that connects; write and read then loop until their whole span is done, because
 * the socket may move fewer bytes than asked. The descriptor in Impl is the sole state, and -1
 * stands for closed. A failed write or read leaves the descriptor open and may have moved part of
 * a frame, so the caller has to close the channel before using it again.
 */
#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "host/presence/IpcChannel.h"
#include "host/presence/IpcErrors.h"

#ifdef POLLRDHUP
// POLLRDHUP reports a peer that has shut down its sending side; where it is not defined, the full
// hang-up flag takes its place.
constexpr short kPeerGone = POLLRDHUP;
#else
constexpr short kPeerGone = POLLHUP;
#endif

namespace host::presence {

struct IpcChannel::Impl {
    int fd = -1;
};

namespace {

std::string runtimeFolder() {
    // A variable that is unset or empty is passed over, so the result is never empty and
    // candidates may call back() on it.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "/tmp";
}

int connectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its terminating zero, which the copy below includes: with a 108-byte
    // sun_path, 107 characters fit and 108 are refused.
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A peer that stops reading must not hold a write for ever.
    timeval limit{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

IpcChannel::IpcChannel() : impl_(std::make_unique<Impl>()) {}
IpcChannel::~IpcChannel() { close(); }

std::vector<std::string> IpcChannel::candidates() {
    std::string base = runtimeFolder();
    if (base.back() != '/') base += '/';
    std::vector<std::string> paths;
    for (int n = 0; n <= 9; ++n) {
        paths.push_back(base + "discord-ipc-" + std::to_string(n));
        paths.push_back(base + "app/com.discordapp.Discord/discord-ipc-" + std::to_string(n));
    }
    return paths;
}

Failure IpcChannel::open() {
    close();
    for (const auto& path : candidates()) {
        impl_->fd = connectTo(path);
        if (impl_->fd >= 0) return std::nullopt;
    }
    return std::string(kConnectFailed);
}

bool IpcChannel::isOpen() const { return impl_->fd >= 0; }

void IpcChannel::close() {
    if (impl_->fd >= 0) ::close(impl_->fd);
    // Resetting makes a second close harmless; otherwise it could close an unrelated file that had
    // since been given the same number.
    impl_->fd = -1;
}

Failure IpcChannel::write(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) return std::string(kNotConnected);
    // A peer that has gone would still let one write into the buffer.
    pollfd p{impl_->fd, kPeerGone, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (kPeerGone | POLLHUP | POLLERR))) return std::string(kWriteFailed);
    while (!bytes.empty()) {
        const ssize_t n = ::send(impl_->fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // This also covers a send that ran into the two-second limit set in connectTo.
        if (n <= 0) return std::string(kWriteFailed);
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

Failure IpcChannel::read(std::span<std::uint8_t> out, std::chrono::steady_clock::time_point deadline) {
    if (!isOpen()) return std::string(kNotConnected);
    using namespace std::chrono;
    while (!out.empty()) {
        // Worked out afresh each round, so interruptions and partial reads don't extend the wait.
        // The cast drops fractions: with 0.6 ms left the count is 0 and the read times out.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) return std::string(kReplyTimedOut);
        pollfd p{impl_->fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return std::string(kReadFailed);
        if (ready == 0) continue;
        const ssize_t n = ::recv(impl_->fd, out.data(), out.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes from recv means the peer closed the connection before the span was full.
        if (n <= 0) return std::string(kReadFailed);
        out = out.subspan(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

}  // namespace host::presence
#endif
