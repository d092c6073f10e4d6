/*
 * Starts the server, runs it on one event loop and shuts it down in order. runServer() loads the
 * map, accounts and content first, then builds a Server that holds references to them and blocks
 * in run(). Timers on the loop drive pings, idle checks and world ticks, each arming its next wait
 * after it fires. A signal or an announced shutdown leads to stop(), which ends the timers and
 * closes the players, then polls until they are gone or time is up.
 */
#include "server/app/ServerApp.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include <boost/asio.hpp>

#include "corvelle/crypt/CryptUtil.h"
#include "server/accounts/AccountStore.h"
#include "server/accounts/PasswordVault.h"
#include "server/app/Log.h"
#include "server/app/Random.h"
#include "server/app/WorkerThread.h"
#include "server/game/GameServer.h"
#include "server/http/ContentTree.h"
#include "server/http/StartData.h"
#include "server/http/UrlPath.h"
#include "server/i18n/Languages.h"
#include "server/net/HttpListener.h"
#include "server/net/WsListener.h"
#include "server/world/WorldMap.h"
#include "server/world/Zone.h"

namespace {

namespace asio = boost::asio;

constexpr std::uint16_t CLOSE_GOING_AWAY = 1001;
constexpr auto IDLE_CHECK = std::chrono::seconds(1);
constexpr auto DRAIN_LIMIT = std::chrono::seconds(2);
// Integer division drops any fraction of a millisecond: a rate of 30 would give 33 ms.
constexpr auto TICK = std::chrono::milliseconds(1000 / Zone::TICKS_PER_SECOND);

// Runs at every start, so the configured password and rights overwrite those already stored under
// the same name.
void seedAccounts(AccountStore& store, const PasswordVault& vault, const ServerOptions& options) {
    for (const auto& seed : options.accounts) {
        // The vault seals the form a client sends, not the typed password, so the client's hash is
        // applied first; otherwise a login would never match.
        auto clientForm = CryptUtil::hash(seed.password, options.salt);
        // The tag has four digits: below(9000) gives 0 to 8999, hence 1000 to 9999.
        store.createOrUpdate({seed.name, std::to_string(1000 + server_random::below(9000)), "", vault.seal(clientForm), seed.rights});
        server_log::get("db")->info("account '{}' ready", seed.name);
    }
}

// A language that shares another's texts is served that language's files
// under its own name, unless the tree has files of its own for it.
void addTranslations(ContentTree& content) {
    for (const auto& language : serverLanguages())
        for (std::string file : {"brlqor-", "commun-"}) {
            auto own = "trad/" + file + std::string(language.code) + ".txt";
            auto shared = "trad/" + file + std::string(language.texts) + ".txt";
            // A missing file only brings a warning, so the server still starts. When a language
            // uses its own texts, own equals shared and there is nothing to add.
            ContentReply reply = content.get("/" + shared);
            if (reply.status != 200)
                server_log::get("http")->warn("no translation file {}", (content.root() / shared).string());
            else if (own != shared)
                content.addGenerated(own, std::move(reply.body));
        }
}

// Everything that lives while the server runs. Declaration order matters: the
// io_context outlives the sessions, which outlive nothing else.
class Server {
public:
    // Keeps references to the options and the map's users, so the arguments must outlive this
    // object. The shutdown callback captures this, which is why the class must stay where it was
    // built.
    Server(const ServerOptions& options, AccountStore& accounts, const PasswordVault& vault, const ContentTree& content,
           const WorldMap& map)
        : options_(options),
          worker_(io_),
          game_(accounts, vault, worker_, options, map, [this](std::chrono::milliseconds delay) { scheduleShutdown(delay); }),
          ws_(io_, options.wsPort, game_),
          http_(io_, options.httpPort, content) {
        // Made now, in the background, so that the first unknown name is not
        // the one check that also pays for the decoy.
        worker_.submit([&vault] {
            vault.decoy();
            return WorkerThread::Completion{};
        });
    }

    int run() {
        std::printf("ws=%u http=%u\n", ws_.port(), http_.port());
        // Standard output into a pipe is usually buffered in blocks; without the flush, a process
        // waiting for the ports might not see them.
        std::fflush(stdout);
        server_log::get("server")->info("listening on 127.0.0.1: game ws={} content http={}", ws_.port(), http_.port());
        signals_.async_wait([this](const boost::system::error_code& ec, int signal) {
            // An error means the wait was cancelled, as stop() does itself.
            if (!ec) stop("signal " + std::to_string(signal));
        });
        repeat(pingTimer_, options_.pingInterval, [this] { game_.pingAll(); });
        repeat(idleTimer_, IDLE_CHECK, [this] {
            game_.closeIdle();
            game_.reportLoad();
        });
        nextTick_ = std::chrono::steady_clock::now() + TICK;
        tick();
        // Blocks until waitForDrain() stops the loop.
        io_.run();
        return 0;
    }

private:
    // The handler keeps a reference to the timer, so it must be a member and not a local. The next
    // wait starts after the action ends, so the real period is the interval plus the time the
    // action took. Checking stopping_ as well as the error covers a handler that was already
    // queued when stop() cancelled its timer.
    template <class Action>
    void repeat(asio::steady_timer& timer, std::chrono::steady_clock::duration every, Action action) {
        timer.expires_after(every);
        timer.async_wait([this, &timer, every, action](const boost::system::error_code& ec) {
            if (ec || stopping_) return;
            action();
            repeat(timer, every, action);
        });
    }

    // On a fixed schedule rather than a fixed pause, so that a slow step does
    // not slow the world's clock.
    void tick() {
        tickTimer_.expires_at(nextTick_);
        tickTimer_.async_wait([this](const boost::system::error_code& ec) {
            if (ec || stopping_) return;
            game_.tick();
            // Advancing from the planned time makes up small delays: a deadline already past fires
            // at once, so late ticks follow each other without a pause. Beyond ten ticks of lag
            // the schedule restarts from now, dropping the missed ones.
            nextTick_ += TICK;
            auto now = std::chrono::steady_clock::now();
            if (nextTick_ < now - 10 * TICK) nextTick_ = now;  // far behind (a suspended process): no catching up
            tick();
        });
    }

    // Setting a new expiry cancels the pending wait, whose handler then sees an error and does
    // nothing, so the latest announced delay replaces an earlier one.
    void scheduleShutdown(std::chrono::milliseconds delay) {
        shutdownTimer_.expires_after(delay);
        shutdownTimer_.async_wait([this](const boost::system::error_code& ec) {
            if (!ec) stop("announced shutdown");
        });
    }

    // Players are told and closed with a reason; the loop ends once they are
    // gone or after a short grace period.
    void stop(const std::string& why) {
        // A signal and an announced shutdown can both come; the second must not close the players
        // again or extend the deadline.
        if (stopping_) return;
        stopping_ = true;
        server_log::get("server")->info("stopping ({})", why);
        ws_.stop();
        http_.stop();
        pingTimer_.cancel();
        idleTimer_.cancel();
        tickTimer_.cancel();
        shutdownTimer_.cancel();
        signals_.cancel();
        // Comes after the listeners are stopped, so that the wait below is not prolonged by new
        // arrivals.
        game_.closeAll(CLOSE_GOING_AWAY, "Server shutting down");
        drainDeadline_ = std::chrono::steady_clock::now() + DRAIN_LIMIT;
        waitForDrain();
    }

    // Looks every 20 ms for up to two seconds, about a hundred times at most. Going back to the
    // loop between looks lets the closing handshakes proceed; a blocking wait here would hold them
    // up.
    void waitForDrain() {
        if (game_.connectionCount() == 0 || std::chrono::steady_clock::now() >= drainDeadline_) {
            io_.stop();
            return;
        }
        drainTimer_.expires_after(std::chrono::milliseconds(20));
        drainTimer_.async_wait([this](const boost::system::error_code&) { waitForDrain(); });
    }

    const ServerOptions& options_;
    asio::io_context io_;
    WorkerThread worker_;  // joined before the io_context goes
    GameServer game_;
    WsListener ws_;
    HttpListener http_;
    asio::signal_set signals_{io_, SIGINT, SIGTERM};
    asio::steady_timer pingTimer_{io_};
    asio::steady_timer idleTimer_{io_};
    asio::steady_timer tickTimer_{io_};
    std::chrono::steady_clock::time_point nextTick_;
    asio::steady_timer shutdownTimer_{io_};
    asio::steady_timer drainTimer_{io_};
    std::chrono::steady_clock::time_point drainDeadline_;
    bool stopping_ = false;
};

}  // namespace

// Returns 0 after an orderly stop and 1 when an exception ends startup or the loop, since one
// thrown by a handler passes out of io_context::run().
int runServer(const ServerOptions& options) {
    try {
        server_log::configure(options.logLevel);
        // A bad map stops the server before it listens.
        WorldMap map = loadMap(options.mapFile);
        server_log::get("world")->info("map {}: {} segments, {} flats, {} villagers; seed {}", options.mapFile.string(),
                                       map.segments.size(), map.flats.size(), map.villagers.size(), options.seed);
        PasswordVault vault;
        AccountStore accounts(options.dataFile);
        seedAccounts(accounts, vault, options);
        ContentTree content(options.contentRoot);
        content.addGenerated(std::string(url_layout::START_DATA), startDataFile());
        content.addGeneratedTree(options.generatedRoot);
        addTranslations(content);
        // Declared last so that it is destroyed first, while the accounts, vault, content and map
        // it refers to still exist.
        Server server(options, accounts, vault, content, map);
        return server.run();
    } catch (const std::exception& e) {
        server_log::get("server")->critical("cannot run: {}", e.what());
        return 1;
    }
}
