/*
 * Implements the channel over a Windows named pipe. open takes the first of ten numbered pipes
 * that can be opened, and write and read loop until their whole span is done. The handle in Impl
 * is the sole state, with INVALID_HANDLE_VALUE standing for closed, so a failed open leaves the
 * channel closed and close can be repeated.
 */
#ifdef _WIN32
#include <algorithm>
#include <thread>

#define NOMINMAX
#include <windows.h>

#include "host/presence/IpcChannel.h"
#include "host/presence/IpcErrors.h"

namespace host::presence {

struct IpcChannel::Impl {
    HANDLE pipe = INVALID_HANDLE_VALUE;
};

IpcChannel::IpcChannel() : impl_(std::make_unique<Impl>()) {}
IpcChannel::~IpcChannel() { close(); }

std::vector<std::string> IpcChannel::candidates() {
    std::vector<std::string> names;
    for (int n = 0; n <= 9; ++n) names.push_back("\\\\?\\pipe\\discord-ipc-" + std::to_string(n));
    return names;
}

Failure IpcChannel::open() {
    // Without this, the assignment below would overwrite a handle still held and leak it.
    close();
    for (const auto& name : candidates()) {
        impl_->pipe = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (impl_->pipe != INVALID_HANDLE_VALUE) return std::nullopt;
    }
    return std::string(kConnectFailed);
}

bool IpcChannel::isOpen() const { return impl_->pipe != INVALID_HANDLE_VALUE; }

void IpcChannel::close() {
    if (isOpen()) CloseHandle(impl_->pipe);
    impl_->pipe = INVALID_HANDLE_VALUE;
}

Failure IpcChannel::write(std::span<const std::uint8_t> bytes) {
    if (!isOpen()) return std::string(kNotConnected);
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(impl_->pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || !written)
            return std::string(kWriteFailed);
        // WriteFile may report fewer bytes than asked, so the rest goes out in the next round.
        bytes = bytes.subspan(written);
    }
    return std::nullopt;
}

// A synchronous pipe has no read time-out: wait for bytes with PeekNamedPipe.
Failure IpcChannel::read(std::span<std::uint8_t> out, std::chrono::steady_clock::time_point deadline) {
    if (!isOpen()) return std::string(kNotConnected);
    while (!out.empty()) {
        DWORD available = 0;
        if (!PeekNamedPipe(impl_->pipe, nullptr, 0, nullptr, &available, nullptr)) return std::string(kReadFailed);
        // The deadline is looked at just while the pipe is empty, between pauses of 5 ms.
        if (available == 0) {
            if (std::chrono::steady_clock::now() >= deadline) return std::string(kReplyTimedOut);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        DWORD got = 0;
        // Asking for no more than is waiting keeps ReadFile from blocking. With 8 bytes wanted and
        // 5 available, it reads 5 and the loop waits for the other 3.
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size(), available));
        if (!ReadFile(impl_->pipe, out.data(), want, &got, nullptr) || !got) return std::string(kReadFailed);
        out = out.subspan(got);
    }
    return std::nullopt;
}

}  // namespace host::presence
#endif
