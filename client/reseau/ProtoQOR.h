#pragma once

class ModuleNyx;

// The game's half of the protocol: registers the game's message handlers in
// the connection's table. Called once, when the start resources are loaded.
class ProtoQOR {
public:
    static void initialisation(ModuleNyx& module);
};
