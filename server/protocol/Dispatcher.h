#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

class ClientSession;
class MsgNyx;

// What a message needs from its sender before it is handled.
enum class Needs { Nothing, Handshake, Login };

// The table from message code to handler. A handler reads the body (positioned
// after the code bytes) and may throw ErreurNyx or std::exception on bad input;
// the caller catches once per message.
class Dispatcher {
public:
    using Handler = std::function<void(ClientSession&, MsgNyx&)>;
    enum class Outcome { Handled, Unhandled, Unknown, NoHandshake, NotLoggedIn };

    void add(std::uint16_t code, Needs needs, Handler handler);  // throws std::logic_error on a duplicate
    Outcome dispatch(std::uint16_t code, ClientSession& session, MsgNyx& body) const;

private:
    struct Entry {
        Needs needs;
        Handler handler;
    };
    std::unordered_map<std::uint16_t, Entry> table_;
};
