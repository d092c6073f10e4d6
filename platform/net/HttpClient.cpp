/*
 * Runs HTTP GETs on the application's event loop by joining curl's multi interface to asio. Curl
 * says through onSocket and onTimer which sockets and deadline it needs; asio waits on them and
 * calls act, which lets curl move data and then hands finished transfers to their completions.
 * Requests that the interceptor answers, or that cannot start, are completed by a post to the loop
 * instead. Handlers hold a weak reference and check closed, so they do nothing once the client is
 * gone. No lock guards this state, so calls and handlers belong on the loop's thread.
 */
#include "platform/net/HttpClient.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <unordered_map>

#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "platform/app/AsioContext.h"
#include "platform/app/EventLoop.h"

namespace platform {
namespace {

namespace asio = boost::asio;
using ErrorCode = boost::system::error_code;

constexpr long kMaxRedirects = 5;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Query strings may carry tokens; logs get the address without them.
std::string forLog(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<Impl> {
    // Curl keeps raw pointers to this object and its error buffer, so it must stay at one address
    // until the handle is cleaned up. The unique_ptr may move; the object may not.
    struct Request {
        std::string logUrl;
        Options options;
        std::function<void(HttpResponse)> done;
        std::vector<std::uint8_t> body;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
        // Redirects go back through the interceptor, so a refusal cannot be walked around.
        CURL* easy = nullptr;
        std::string url;
        // Points at Impl's interceptor, so a replacement also applies to transfers already
        // running. Null when none was set at the start, and then no prerequest hook is installed.
        const Interceptor* interceptor = nullptr;
        std::string refused;
    };

    // A socket curl asked us to watch. Handlers hold it, so it outlives a release.
    struct Watch {
        explicit Watch(asio::io_context& io) : descriptor(io) {}
        asio::posix::stream_descriptor descriptor;
        // Latest CURL_POLL_ mask from curl; reading and writing below tell whether a wait is
        // pending in that direction.
        int wanted = 0;
        bool reading = false;
        bool writing = false;
        bool released = false;
    };

    EventLoop& loop;
    asio::io_context& io;
    CURLM* multi = nullptr;
    asio::steady_timer timer;
    std::unordered_map<curl_socket_t, std::shared_ptr<Watch>> watches;
    std::unordered_map<CURL*, std::unique_ptr<Request>> requests;
    bool closed = false;
    Interceptor interceptor;

    explicit Impl(EventLoop& l) : loop(l), io(asioContext(l)), timer(io)
    {
        initCurlOnce();
        multi = curl_multi_init();
        if (!multi) return;
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }

    ~Impl() { shutdown(); }

    // Drops unfinished requests without calling their completions. It runs from ~HttpClient and
    // again from ~Impl, where closed ends it at once.
    void shutdown()
    {
        if (closed) return;
        // Set first, because curl may call onTimer and onSocket while handles are removed below.
        closed = true;
        timer.cancel();
        // Stop watching before curl closes the sockets, so the reactor never holds a closed fd.
        for (auto& [fd, watch] : watches) release(*watch);
        watches.clear();
        for (auto& [easy, request] : requests) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        requests.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    void get(const std::string& url, const Options& options, std::function<void(HttpResponse)> done)
    {
        auto request = std::make_unique<Request>();
        request->logUrl = forLog(url);
        request->options = options;
        request->done = std::move(done);
        spdlog::debug("[net] GET {}", request->logUrl);
        if (interceptor)
            if (auto answer = interceptor(url, options)) return answerLater(std::move(request->done), std::move(*answer));

        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) return failLater(std::move(request), "could not start an HTTP transfer");
        request->easy = easy;
        request->url = url;
        if (interceptor) request->interceptor = &interceptor;
        configure(easy, url, *request);
        // Adding the handle does not run the transfer: curl asks for a timer through onTimer and
        // the work starts from act, after the request is in the map.
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            return failLater(std::move(request), "could not start an HTTP transfer");
        }
        requests.emplace(easy, std::move(request));
    }

    static void configure(CURL* easy, const std::string& url, Request& request)
    {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onData);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.error);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Both the first address and redirects are held to these schemes, so a redirect cannot
        // lead to file:, for example.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request.options.userAgent.c_str());
        // Refuses early when the server declares a larger size; onData counts the bytes that
        // arrive, declared or not.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.options.maxBytes));
        if (request.options.timeoutMs > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.options.timeoutMs));
        if (request.interceptor) {
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Impl::onPrerequest);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, &request);
        }
    }

    // Before each request curl sends; after a redirect the address is a new one.
    static int onPrerequest(void* user, char*, char*, int, int)
    {
        auto& request = *static_cast<Request*>(user);
        const char* current = nullptr;
        curl_easy_getinfo(request.easy, CURLINFO_EFFECTIVE_URL, &current);
        // The first address was already put to the interceptor in get, so an equal one passes
        // without asking twice.
        if (!current || request.url == current || !*request.interceptor) return CURL_PREREQFUNC_OK;
        const auto answer = (*request.interceptor)(current, request.options);
        // A reply cannot be substituted at this point, so even an answer without an error aborts
        // the transfer; responseOf then reports refused.
        if (!answer) return CURL_PREREQFUNC_OK;
        request.refused = "redirect to " + forLog(current) + " refused" + (answer->error.empty() ? "" : ": " + answer->error);
        return CURL_PREREQFUNC_ABORT;
    }

    // Completions never run inside get(): a failure found there is delivered next turn.
    void failLater(std::unique_ptr<Request> request, std::string error)
    {
        spdlog::warn("[net] GET {} failed: {}", request->logUrl, error);
        // Just done and the error text travel on; the rest of the request is freed here. If the
        // client is gone by then, done is not called.
        loop.post([weak = weak_from_this(), done = std::move(request->done), error = std::move(error)] {
            auto self = weak.lock();
            if (!self || self->closed) return;
            HttpResponse response;
            response.error = error;
            deliver(done, std::move(response));
        });
    }

    void answerLater(std::function<void(HttpResponse)> done, HttpResponse response)
    {
        loop.post([weak = weak_from_this(), done = std::move(done), response = std::move(response)]() mutable {
            auto self = weak.lock();
            if (!self || self->closed) return;
            deliver(done, std::move(response));
        });
    }

    static void deliver(const std::function<void(HttpResponse)>& done, HttpResponse response)
    {
        if (!done) return;
        // An exception is logged and stopped here, so it neither unwinds the event loop nor keeps
        // completeFinished from the remaining transfers.
        try {
            done(std::move(response));
        } catch (const std::exception& e) {
            spdlog::error("[net] uncaught exception in an HTTP completion: {}", e.what());
        } catch (...) {
            spdlog::error("[net] uncaught exception in an HTTP completion");
        }
    }

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto& request = *static_cast<Request*>(user);
        const std::size_t bytes = size * count;
        // Subtracting avoids an overflow in the sum, and body.size() stays within maxBytes because
        // larger chunks are refused. With maxBytes 100 and 90 stored, 10 bytes fit and 11 abort.
        if (bytes > request.options.maxBytes - request.body.size()) {
            request.tooLarge = true;
            return 0;  // aborts the transfer
        }
        request.body.insert(request.body.end(), data, data + bytes);
        return bytes;
    }

    static int onTimer(CURLM*, long timeoutMs, void* user)
    {
        auto& self = *static_cast<Impl*>(user);
        if (self.closed) return 0;
        if (timeoutMs < 0) {
            self.timer.cancel();
            return 0;
        }
        // Setting a new expiry cancels the previous wait, whose handler then returns on ec. Even a
        // timeout of 0 goes through the loop, because curl must not be re-entered from its own
        // callback.
        self.timer.expires_after(std::chrono::milliseconds(timeoutMs));
        self.timer.async_wait([weak = self.weak_from_this()](const ErrorCode& ec) {
            if (ec) return;
            if (auto impl = weak.lock(); impl && !impl->closed) impl->act(CURL_SOCKET_TIMEOUT, 0);
        });
        return 0;
    }

    static int onSocket(CURL*, curl_socket_t fd, int what, void* user, void*)
    {
        auto& self = *static_cast<Impl*>(user);
        if (what == CURL_POLL_REMOVE) {
            if (auto it = self.watches.find(fd); it != self.watches.end()) {
                release(*it->second);
                self.watches.erase(it);
            }
            return 0;
        }
        if (self.closed) return 0;
        auto& watch = self.watches[fd];
        if (!watch) {
            watch = std::make_shared<Watch>(self.io);
            ErrorCode ec;
            watch->descriptor.assign(fd, ec);
            if (ec) {
                spdlog::error("[net] cannot watch an HTTP socket: {}", ec.message());
                self.watches.erase(fd);
                return -1;
            }
        }
        watch->wanted = what;
        self.arm(watch, fd);
        return 0;
    }

    // Gives the descriptor back to curl, which closes it; pending waits end aborted.
    static void release(Watch& watch)
    {
        // Handlers still queued see this flag and stop, even if curl has since got a new socket
        // with the same number. The call below gives up the descriptor without closing it.
        watch.released = true;
        watch.descriptor.release();
    }

    // A wait reports once, so ready calls this again after an event. The flags prevent a second
    // wait in a direction that is still pending when curl changes its wishes.
    void arm(const std::shared_ptr<Watch>& watch, curl_socket_t fd)
    {
        if ((watch->wanted & CURL_POLL_IN) && !watch->reading) {
            watch->reading = true;
            watch->descriptor.async_wait(asio::posix::descriptor_base::wait_read,
                                         [weak = weak_from_this(), watch, fd](const ErrorCode& ec) {
                                             watch->reading = false;
                                             ready(weak, watch, fd, CURL_CSELECT_IN, ec);
                                         });
        }
        if ((watch->wanted & CURL_POLL_OUT) && !watch->writing) {
            watch->writing = true;
            watch->descriptor.async_wait(asio::posix::descriptor_base::wait_write,
                                         [weak = weak_from_this(), watch, fd](const ErrorCode& ec) {
                                             watch->writing = false;
                                             ready(weak, watch, fd, CURL_CSELECT_OUT, ec);
                                         });
        }
    }

    static void ready(const std::weak_ptr<Impl>& weak, const std::shared_ptr<Watch>& watch, curl_socket_t fd,
                      int event, const ErrorCode& ec)
    {
        if (ec == asio::error::operation_aborted || watch->released) return;
        auto self = weak.lock();  // held: a completion may destroy the client
        if (!self || self->closed) return;
        // A failed wait is passed on as a socket error, so that curl deals with the transfer
        // itself.
        self->act(fd, ec ? CURL_CSELECT_ERR : event);
        // act may have removed this watch, changed wanted or ended the client, hence the new
        // check.
        if (!watch->released && !self->closed) self->arm(watch, fd);
    }

    // Must not be called from a curl callback or after shutdown, when multi is null. The caller
    // keeps a strong reference, because a completion may destroy the client.
    void act(curl_socket_t fd, int events)
    {
        int running = 0;
        curl_multi_socket_action(multi, fd, events, &running);
        completeFinished();
    }

    void completeFinished()
    {
        // Tested on each turn, because a completion may have shut the client down and cleared
        // multi.
        while (!closed) {
            int queued = 0;
            CURLMsg* message = curl_multi_info_read(multi, &queued);
            if (!message) return;
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            auto it = requests.find(easy);
            if (it == requests.end()) continue;
            // Taken out of the map first, so done may call get or destroy the client without
            // touching this request.
            auto request = std::move(it->second);
            requests.erase(it);
            // Read before cleanup, as the content type string belongs to the handle.
            HttpResponse response = responseOf(easy, *request, result);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            deliver(request->done, std::move(response));
        }
    }

    static HttpResponse responseOf(CURL* easy, Request& request, CURLcode result)
    {
        HttpResponse response;
        long status = 0;
        // Stays 0 when no response arrived; a failed transfer may still carry a status.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        const char* type = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;

        // This means the transfer worked, not that the server agreed: a 404 lands here with its
        // body and no error.
        if (result == CURLE_OK) {
            response.body = std::move(request.body);
            spdlog::debug("[net] GET {} -> {} ({} bytes)", request.logUrl, response.status, response.body.size());
            return response;
        }
        // The reasons recorded by the callbacks come first, because curl reports those aborts in
        // general terms.
        if (!request.refused.empty())
            response.error = request.refused;
        else if (request.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
            response.error = "response body larger than " + std::to_string(request.options.maxBytes) + " bytes";
        else
            response.error = request.error[0] ? request.error : curl_easy_strerror(result);
        spdlog::warn("[net] GET {} failed: {}", request.logUrl, response.error);
        return response;
    }
};

HttpClient::HttpClient(EventLoop& loop) : impl_(std::make_shared<Impl>(loop)) {}

EventLoop& HttpClient::loop() const { return impl_->loop; }

// Shutdown is explicit because a running handler may hold Impl beyond this point.
HttpClient::~HttpClient()
{
    impl_->shutdown();
}

void HttpClient::setInterceptor(Interceptor interceptor)
{
    impl_->interceptor = std::move(interceptor);
}

void HttpClient::get(const std::string& url, std::function<void(HttpResponse)> done)
{
    impl_->get(url, Options{}, std::move(done));
}

void HttpClient::get(const std::string& url, Options options, std::function<void(HttpResponse)> done)
{
    impl_->get(url, options, std::move(done));
}

}  // namespace platform
