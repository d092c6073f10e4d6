/*
 * Plays the desktop client's side of an IPC socket for tests. A background thread accepts a
 * connection, gathers its bytes, cuts them into frames of an 8-byte header and a JSON payload, and
 * answers the first frame in the way the chosen Reply asks for. Recorded frames are guarded by a
 * mutex, and a condition variable wakes tests waiting on the other side. The socket listens before
 * the thread starts, and the thread is joined before the socket closes. RuntimeFolder supplies a
 * private directory that such a socket can live in.
 */
#include "FakeDiscord.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Reads four bytes, lowest first, whatever the machine's own byte order: 2c 01 00 00 gives 300.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Header and payload leave in a single send. MSG_NOSIGNAL turns a write to a closed peer into an
// ignored error instead of a SIGPIPE that would end the test process.
void sendFrame(int fd, std::uint32_t opcode, const std::string& payload) {
    std::vector<std::uint8_t> bytes(8 + payload.size());
    for (int i = 0; i < 4; ++i) {
        bytes[i] = std::uint8_t(opcode >> (8 * i));
        bytes[4 + i] = std::uint8_t(payload.size() >> (8 * i));
    }
    std::memcpy(bytes.data() + 8, payload.data(), payload.size());
    (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace

FakeDiscord::FakeDiscord(const std::filesystem::path& folder, int n, Reply reply)
    : path_(folder / ("discord-ipc-" + std::to_string(n))), reply_(reply) {
    std::filesystem::create_directories(folder);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed struct and the one byte held back keep sun_path null-terminated.
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0)
        throw std::runtime_error("cannot listen on " + path_.string());
    // Started last, when the socket already listens, so a client may connect as soon as the
    // constructor returns.
    thread_ = std::thread([this] { serve(); });
}

FakeDiscord::~FakeDiscord() {
    stop_ = true;
    // The thread polls in slices of 20 ms and checks stop_ between them, so the join is short. It
    // must come before the close, because serve() still uses the listener.
    thread_.join();
    ::close(listener_);
    // Closing a bound Unix socket leaves its file behind.
    std::filesystem::remove(path_);
}

std::vector<FakeDiscord::Frame> FakeDiscord::frames() const {
    std::lock_guard hold(mutex_);
    return frames_;
}

bool FakeDiscord::waitForFrames(std::size_t count) const {
    std::unique_lock hold(mutex_);
    // The predicate is tested before sleeping, so frames that came earlier count too.
    return changed_.wait_for(hold, std::chrono::seconds(2), [&] { return frames_.size() >= count; });
}

bool FakeDiscord::waitForHangUp() const {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(2), [&] { return hungUp_.load(); });
}

void FakeDiscord::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        talk(fd);
        ::close(fd);
    }
}

// One connection at a time, as the host keeps only one.
void FakeDiscord::talk(int fd) {
    std::vector<std::uint8_t> buffer;
    // Kept per connection, so a client that reconnects gets a reply again.
    bool answered = false;
    while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        std::uint8_t chunk[65536];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // Zero means the peer closed, a negative value an error; either ends this connection and
        // lets serve() accept the next.
        if (n <= 0) return;
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (!consume(buffer, fd, answered)) return;
    }
}

// Takes the whole frames out of buffer; false when this side hangs up.
bool FakeDiscord::consume(std::vector<std::uint8_t>& buffer, int fd, bool& answered) {
    // The length is read only once the whole header is there. A payload of 10 bytes is taken when
    // 18 bytes have come; until then the bytes wait for the next read.
    while (buffer.size() >= 8 && buffer.size() >= 8 + le32(buffer.data() + 4)) {
        const std::uint32_t length = le32(buffer.data() + 4);
        // Parsing without exceptions: malformed JSON becomes a discarded value and the frame is
        // still recorded.
        Frame frame{le32(buffer.data()), nlohmann::json::parse(buffer.begin() + 8, buffer.begin() + 8 + length,
                                                              nullptr, false)};
        buffer.erase(buffer.begin(), buffer.begin() + 8 + length);
        {
            std::lock_guard hold(mutex_);
            frames_.push_back(std::move(frame));
        }
        changed_.notify_all();
        if (answered) continue;
        answered = true;
        switch (reply_) {
            case Reply::Ready: sendFrame(fd, 1, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})"); break;
            case Reply::Never: break;
            case Reply::BadUtf8: sendFrame(fd, 1, "{\"evt\":\"\xff\xfe\"}"); break;
            case Reply::BadJson: sendFrame(fd, 1, R"({"evt":)"); break;
            case Reply::HugeLength: {
                // Announces a payload of 0x7fffffff = 2147483647 bytes, of which none follow.
                const std::uint8_t header[8] = {1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f};
                (void)::send(fd, header, sizeof header, MSG_NOSIGNAL);
                break;
            }
            case Reply::Close: sendFrame(fd, 2, R"({"code":4000,"message":"Invalid Client ID"})"); break;
            case Reply::NotReady: sendFrame(fd, 1, R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":4000}})"); break;
            case Reply::EventNotText: sendFrame(fd, 1, R"({"cmd":"DISPATCH","evt":5})"); break;
            case Reply::HangUpAfterHandshake:
                sendFrame(fd, 1, R"({"evt":"READY"})");
                // serve() counts a connection before talk() runs, so the first one sees 1 here and
                // goes on to the hang-up.
                if (connections_ > 1) break;
                ::shutdown(fd, SHUT_RDWR);
                hungUp_ = true;
                changed_.notify_all();
                return false;
        }
    }
    // A read that ends inside a frame: the host split it over several writes.
    if (!buffer.empty()) ++split_;
    return true;
}

RuntimeFolder::RuntimeFolder() {
    char pattern[] = "/tmp/brl-presence-XXXXXX";
    // mkdtemp replaces the X's in place, hence the writable array.
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The overload with an error code does not throw on a filesystem error, as fits a destructor.
    std::filesystem::remove_all(path_, ec);
}
