#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// An account the server creates or updates at start (--account).
struct SeedAccount {
    std::string name;
    std::string password;  // in clear, as given on the command line
    std::vector<std::uint8_t> rights;
};

struct ServerOptions {
    std::uint16_t wsPort = 0;
    std::uint16_t httpPort = 0;
    std::filesystem::path dataFile;
    std::filesystem::path contentRoot;
    std::filesystem::path generatedRoot;  // content made at build time; the root's files win
    std::array<std::uint8_t, 32> salt{};
    std::vector<SeedAccount> accounts;
    std::chrono::milliseconds pingInterval{30000};
    std::chrono::milliseconds idleTimeout{60000};
    // Account creation always needs a fresh captcha; its answer is checked only
    // when strict, since this client never shows the picture.
    bool strictCaptcha = false;
    std::string logLevel = "info";
    std::filesystem::path mapFile;  // the world's map, read at start
    std::uint64_t seed = 0;         // the world's choices; random unless --seed
    int bots = 0;                   // wandering players for load tests
};

// Parses the command line. Returns the options, or nothing with `exitCode` set
// when the program should stop at once (help printed, or a usage error reported).
std::optional<ServerOptions> parseServerOptions(int argc, char** argv, int& exitCode);

// "name:password" or "name:password:right,right"; rights by name (arbitre,
// moderateur, admin) or number. Throws std::invalid_argument.
SeedAccount parseSeedAccount(const std::string& text);

std::filesystem::path defaultDataFile();
