#pragma once

namespace platform {
class BackgroundWorker;
}

namespace host {
class CommandBridge;
}

namespace host::presence {

class PresenceBridge;

// Adds set_presence and clear_presence to the bridge. Their pipe work runs on the
// worker, so a Discord that is slow to answer never holds the frame loop; bad
// arguments are refused at once and nothing is sent. All three must outlive the
// commands' answers.
void addPresenceCommands(CommandBridge& commands, PresenceBridge& presence, platform::BackgroundWorker& worker);

}  // namespace host::presence
