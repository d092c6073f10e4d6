#pragma once
#include <functional>
#include <map>
#include <string>

#include "client/_brlOdyssey/PontHoteQOR.h"
#include "platform/app/EventLoop.h"

namespace host {

// The host's named commands, offered to the client in process. Every answer is
// delivered on the loop's thread, never inside invoke(). An unknown command is
// refused; a handler refuses bad arguments with argumentError() before acting.
class CommandBridge final : public PontHoteQOR {
public:
    // A handler answers through reply exactly once, now or later on the loop thread.
    using Handler = std::function<void(const nlohmann::json& arguments, Reponse reply)>;

    explicit CommandBridge(platform::EventLoop& loop);

    void add(const std::string& command, Handler handler);
    void invoke(const std::string& command, const nlohmann::json& arguments, Reponse reply) override;

    // The text of a refusal for bad arguments: "invalid arguments for command
    // `set_presence`: `partySize` is missing".
    static std::string argumentError(const std::string& command, const std::string& why);

private:
    platform::EventLoop& loop_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace host
