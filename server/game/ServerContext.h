#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>

class AccountStore;
class LoginThrottle;
class PasswordVault;
class Profiles;
class Roster;
class WorkerThread;
class Worlds;
struct ServerOptions;

// What message handlers reach besides the session that sent the message.
// Everything outlives the handlers.
struct ServerContext {
    Roster& roster;
    AccountStore& accounts;
    const PasswordVault& vault;
    WorkerThread& worker;  // where passwords are hashed and checked
    LoginThrottle& loginThrottle;
    Profiles& profiles;
    const ServerOptions& options;
    Worlds& worlds;  // the zones players walk in
    // Announced shutdown: closes everyone and stops the server after the delay.
    std::function<void(std::chrono::milliseconds)> scheduleShutdown;
};

// Longest chat line kept, in characters; also told to the client at login.
inline constexpr std::size_t MAX_CHAT_LENGTH = 200;

// The official room every player starts in, whatever their language: lines
// carry their author's community, so one room holds everyone.
inline constexpr std::string_view DEFAULT_ROOM = "*Burrowlark";
