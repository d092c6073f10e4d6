/*
 * Bridges libsecret's asynchronous calls to callbacks on the application's own event loop. Each
 * operation raises a pending count, hands libsecret a heap-allocated request and returns; while
 * the count is above zero, a timer polls GLib's default context, and that polling delivers the
 * completions. A completion collects its result, lowers the count and then calls the caller's
 * function. Destruction marks the shared state closed and cancels what is outstanding, so that
 * late results are dropped.
 */
#include "platform/store/SecretStore.h"

#include <libsecret/secret.h>
#include <spdlog/spdlog.h>

#include "platform/app/EventLoop.h"

namespace platform {
namespace {

const SecretSchema* schema() {
    // The entry with the null name ends the attribute list. SECRET_SCHEMA_NONE makes the schema
    // name part of the match, so an item stored with another schema under an equal key is not
    // found.
    static const SecretSchema s = {"com.varnok.burrowlark-odyssey.Secret",
                                   SECRET_SCHEMA_NONE,
                                   {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

}  // namespace

struct SecretStore::Impl {
    EventLoop& loop;
    GCancellable* cancellable = g_cancellable_new();
    int pending = 0;
    TimerId pump = 0;
    bool warned = false;
    bool closed = false;  // the store is gone: completions are dropped

    explicit Impl(EventLoop& l) : loop(l) {}

    void begin() {
        // Only the step from 0 to 1 starts the timer, so overlapping operations share one. Each
        // begin() needs one end(), or the polling would go on with nothing to wait for.
        if (pending++ == 0) pump = loop.setInterval(10, [this] {
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        });
    }

    void end() {
        if (--pending == 0) loop.clearTimer(pump);
    }

    // The error text never holds the secret: libsecret reports only the service's state.
    void report(GError* error) {
        if (!error) return;
        if (!warned) spdlog::warn("[secret] no secret service: {}; the password is not remembered", error->message);
        warned = true;
        g_error_free(error);
    }
};

namespace {

template <typename Done>
struct Request {
    // Weak, so that an unfinished request does not keep the state alive and a late completion can
    // tell that the store is gone.
    std::weak_ptr<SecretStore::Impl> owner;
    Done done;
};

template <typename Done, typename Finish>
void complete(GAsyncResult* result, gpointer data, Finish finish) {
    // Takes back ownership of the request that was passed to libsecret as a raw pointer, so every
    // return below frees it.
    std::unique_ptr<Request<Done>> request(static_cast<Request<Done>*>(data));
    auto owner = request->owner.lock();
    GError* error = nullptr;
    // The result is collected even when it will be dropped, because finishing is what hands over
    // the error or password that must then be freed.
    auto value = finish(result, &error);
    if (!owner || owner->closed) {
        if (error) g_error_free(error);
        return;
    }
    owner->report(error);
    // The count drops before the callback runs, so a callback that starts another operation from
    // zero gets a new timer.
    owner->end();
    request->done(std::move(value));
}

}  // namespace

SecretStore::SecretStore(EventLoop& loop) : impl_(std::make_shared<Impl>(loop)) {}

SecretStore::~SecretStore() {
    impl_->closed = true;
    g_cancellable_cancel(impl_->cancellable);
    // Dropped completions return before end(), so the timer has to be stopped here.
    if (impl_->pending > 0) impl_->loop.clearTimer(impl_->pump);
    // Let the cancelled calls deliver their (ignored) completions and free their requests.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_object_unref(impl_->cancellable);
}

void SecretStore::store(const std::string& key, const std::string& secret, std::function<void(bool)> done) {
    impl_->begin();
    auto* request = new Request<std::function<void(bool)>>{impl_, std::move(done)};
    secret_password_store(schema(), SECRET_COLLECTION_DEFAULT, "Burrowlark Odyssey", secret.c_str(), impl_->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            complete<std::function<void(bool)>>(result, data, [](GAsyncResult* r, GError** e) {
                return secret_password_store_finish(r, e) == TRUE;
            });
        },
        request, "key", key.c_str(), nullptr);
}

void SecretStore::lookup(const std::string& key, std::function<void(std::optional<std::string>)> done) {
    impl_->begin();
    auto* request = new Request<std::function<void(std::optional<std::string>)>>{impl_, std::move(done)};
    secret_password_lookup(schema(), impl_->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            complete<std::function<void(std::optional<std::string>)>>(result, data, [](GAsyncResult* r, GError** e) {
                gchar* found = secret_password_lookup_finish(r, e);
                std::optional<std::string> value;
                // Stays empty both when the lookup fails and when no item matches; only a failure
                // also sets the error that is logged.
                if (found) value = std::string(found);
                secret_password_free(found);
                return value;
            });
        },
        request, "key", key.c_str(), nullptr);
}

void SecretStore::remove(const std::string& key, std::function<void(bool)> done) {
    impl_->begin();
    auto* request = new Request<std::function<void(bool)>>{impl_, std::move(done)};
    secret_password_clear(schema(), impl_->cancellable,
        [](GObject*, GAsyncResult* result, gpointer data) {
            complete<std::function<void(bool)>>(result, data, [](GAsyncResult* r, GError** e) {
                // False covers a failed call and also a key that had nothing stored.
                return secret_password_clear_finish(r, e) == TRUE;
            });
        },
        request, "key", key.c_str(), nullptr);
}

}  // namespace platform
