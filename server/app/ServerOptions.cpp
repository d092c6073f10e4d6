/*
 * Turns the command line into a ServerOptions. Build-time defaults are written first, CLI11 then
 * overwrites the fields whose options were given, and values that need conversion pass through
 * local variables until the parse has succeeded. Salt and account text is converted in the same
 * try block as the parse, so a bad value ends like a usage error: an exit code and no options.
 */
#include "server/app/ServerOptions.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "brl/BuildSettings.h"
#include "corvelle/crypt/CryptUtil.h"
#include "server/accounts/NameRules.h"
#include "server/accounts/RightsText.h"
#include "server/app/Random.h"

namespace {

// A variable that is set but empty counts as unset. With no XDG_STATE_HOME and HOME=/home/ana the
// result is /home/ana/.local/state; the temporary directory serves only when both are missing.
std::filesystem::path stateDirectory() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state";
    return std::filesystem::temp_directory_path();
}

std::array<std::uint8_t, 32> parseSalt(const std::string& hex) {
    auto salt = CryptUtil::selDepuisHex(hex);
    if (!salt) throw std::invalid_argument("--salt needs 64 hexadecimal digits");
    return *salt;
}

}  // namespace

std::filesystem::path defaultDataFile() {
    return stateDirectory() / "burrowlark-server" / "accounts.sqlite";
}

// The first colon ends the name and the last one starts the rights, so only the password may hold
// colons. "bob:pa:ss:" leaves "pa:ss:" after the name, then empty rights text and the password
// "pa:ss"; without the final colon, "ss" would be read as rights.
SeedAccount parseSeedAccount(const std::string& text) {
    auto first = text.find(':');
    if (first == std::string::npos) throw std::invalid_argument("--account needs name:password");
    SeedAccount account;
    account.name = text.substr(0, first);
    std::string rest = text.substr(first + 1);
    if (auto last = rest.rfind(':'); last != std::string::npos) {
        account.rights = parseRights(rest.substr(last + 1));
        rest.resize(last);
    }
    account.password = rest;
    if (!isValidPlayerName(account.name))
        throw std::invalid_argument("--account: invalid name '" + account.name + "'");
    // Also reached by "bob::admin", where the last colon is at position 0 of the rest.
    if (account.password.empty()) throw std::invalid_argument("--account: empty password");
    return account;
}

std::optional<ServerOptions> parseServerOptions(int argc, char** argv, int& exitCode) {
    ServerOptions options;
    // Defaults must be in place before the options are registered, because capture_default_str()
    // copies the current value into the help text.
    options.wsPort = static_cast<std::uint16_t>(brl::build::GAME_PORT);
    options.httpPort = BRL_HTTP_PORT;
    options.dataFile = defaultDataFile();
    options.contentRoot = BRL_CONTENT_DIR;
    options.generatedRoot = BRL_GENERATED_CONTENT_DIR;
    // The generated meadow when the build wrote it, else the small field of the tree.
    options.mapFile = std::filesystem::exists(BRL_MEADOW_MAP) ? BRL_MEADOW_MAP : BRL_MAP_FILE;
    // Kept optional so that an explicit --seed 0 differs from no seed at all.
    std::optional<std::uint64_t> seed;
    std::string saltHex = brl::build::SALT_HEX;
    std::vector<std::string> accounts;
    long pingMs = 30000;
    long idleMs = 60000;

    CLI::App app{"Burrowlark Odyssey local world server (listens on 127.0.0.1 only)"};
    app.add_option("--ws-port", options.wsPort, "Game WebSocket port (0 picks a free one)")->capture_default_str();
    app.add_option("--http-port", options.httpPort, "Content HTTP port (0 picks a free one)")->capture_default_str();
    app.add_option("--data", options.dataFile, "SQLite accounts database")->capture_default_str();
    app.add_option("--content", options.contentRoot, "Content root served over HTTP")->capture_default_str();
    app.add_option("--generated", options.generatedRoot, "Build-time content served where the root has no such file")->capture_default_str();
    app.add_option("--salt", saltHex, "Password salt shared with the client (64 hex digits)");
    app.add_option("--account", accounts,
                   "Create or update an account at start: name:password[:right,right...]; "
                   "rights arbitre, moderateur, admin or their codes; a password holding ':' "
                   "needs the rights part, even empty (name:pa:ss:)");
    app.add_option("--ping-interval-ms", pingMs, "Time between pings")->capture_default_str()->check(CLI::Range(10L, 3600000L));
    app.add_option("--idle-timeout-ms", idleMs, "Close a client silent for longer than this")->capture_default_str()->check(CLI::Range(100L, 86400000L));
    app.add_flag("--strict-captcha", options.strictCaptcha,
                 "Check the captcha answer (the desktop client never shows the picture)");
    app.add_option("--map", options.mapFile, "The world's map (JSON), read at start")->capture_default_str();
    app.add_option("--seed", seed, "Makes the world's choices repeatable");
    app.add_option("--bots", options.bots, "Wandering players, for load tests")->check(CLI::Range(0, 10000));
    app.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error, critical, off")->capture_default_str();

    try {
        app.parse(argc, argv);
        options.salt = parseSalt(saltHex);
        for (const auto& text : accounts) options.accounts.push_back(parseSeedAccount(text));
    } catch (const CLI::ParseError& e) {
        // Help also arrives here as a ParseError; exit() prints the text and returns 0 for it.
        // This handler has to precede the std::exception one, which would otherwise catch it too.
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const std::exception& e) {
        std::cerr << "burrowlark-server: " << e.what() << "\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Two draws fill the high and low halves; the first is widened to 64 bits before the shift,
    // since shifting a 32-bit value by 32 is undefined.
    options.seed = seed ? *seed : (std::uint64_t{server_random::below(UINT32_MAX)} << 32) | server_random::below(UINT32_MAX);
    options.pingInterval = std::chrono::milliseconds(pingMs);
    options.idleTimeout = std::chrono::milliseconds(idleMs);
    return options;
}
