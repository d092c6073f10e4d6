/*
 * Commands are looked up by name in handlers_ at the moment of invoke(), but both outcomes,
 * refusal and handler call, run later as tasks posted to the loop.
 */
#include "host/CommandBridge.h"

namespace host {

CommandBridge::CommandBridge(platform::EventLoop& loop) : loop_(loop) {}

void CommandBridge::add(const std::string& command, Handler handler) { handlers_[command] = std::move(handler); }

std::string CommandBridge::argumentError(const std::string& command, const std::string& why) {
    return "invalid arguments for command `" + command + "`: " + why;
}

void CommandBridge::invoke(const std::string& command, const nlohmann::json& arguments, Reponse reply) {
    const auto it = handlers_.find(command);
    if (it == handlers_.end()) {
        loop_.post([command, reply = std::move(reply)] {
            if (reply) reply("unknown command `" + command + "`");
        });
        return;
    }
    // Posted, so an answer never arrives inside the caller's own invoke().
    loop_.post([handler = it->second, arguments, reply = std::move(reply)] {
        // The wrapper lets a handler answer without checking whether the caller passed an empty
        // reply. The task holds its own copy of the handler and arguments.
        handler(arguments, [reply](const std::optional<std::string>& error) {
            if (reply) reply(error);
        });
    });
}

}  // namespace host
