#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class EventLoop;

// Secrets (the remembered password) kept by the system's secret service through
// libsecret, never written anywhere by us. Every call is asynchronous: while one
// is pending, a loop timer lets GLib's default context run, so the loop never
// waits on the service. Where there is no secret service the calls complete with
// a failure (stored false, looked-up nothing), logged once without the secret.
// Completions run on the loop thread; none run after the store is destroyed.
class SecretStore {
public:
    explicit SecretStore(EventLoop& loop);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    void store(const std::string& key, const std::string& secret, std::function<void(bool)> done);
    void lookup(const std::string& key, std::function<void(std::optional<std::string>)> done);
    void remove(const std::string& key, std::function<void(bool)> done);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
