/*
 * Registers two commands whose Discord calls run as worker jobs and whose replies are sent from
 * each job's completion callback. The JSON of set_presence is parsed before a job is queued, so
 * the job only ever holds arguments that parsed.
 */
#include "host/presence/PresenceCommands.h"

#include <memory>

#include "host/CommandBridge.h"
#include "host/presence/PresenceBridge.h"
#include "platform/app/BackgroundWorker.h"

namespace host::presence {

void addPresenceCommands(CommandBridge& commands, PresenceBridge& presence, platform::BackgroundWorker& worker) {
    commands.add("set_presence", [&presence, &worker](const nlohmann::json& arguments, PontHoteQOR::Reponse reply) {
        std::string why;
        auto args = PresenceArgs::fromJson(arguments, why);
        if (!args) return reply(CommandBridge::argumentError("set_presence", why));
        // The job writes this slot and the completion callback reads it, so it is shared between
        // the two closures and lives until both are gone. This relies on the callback running
        // after the job.
        auto result = std::make_shared<Failure>();
        worker.submit(
            [&presence, args = std::move(*args), result] {
                try {
                    *result = presence.setPresence(args);
                } catch (const std::exception& e) {
                    *result = std::string("set activity failed: ") + e.what();  // never a silent success
                }
            },
                      [reply = std::move(reply), result] { reply(*result); });
    });
    commands.add("clear_presence", [&presence, &worker](const nlohmann::json&, PontHoteQOR::Reponse reply) {
        worker.submit([&presence] { presence.clearPresence(); }, [reply = std::move(reply)] { reply(std::nullopt); });
    });
}

}  // namespace host::presence
