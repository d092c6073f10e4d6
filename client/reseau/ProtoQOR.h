#pragma once

#include "client/reseau/RequetesDeplacementQOR.h"
#include "client/reseau/RequetesEcurieQOR.h"
#include "client/reseau/RequetesEditeurQOR.h"
#include "client/reseau/RequetesProfilQOR.h"

class ModuleNyx;

// The game's half of the protocol: registers the game's message handlers in
// the connection's table. Called once, when the start resources are loaded.
// Each family's request builders come from its own class.
class ProtoQOR : public RequetesProfilQOR,
                 public RequetesEcurieQOR,
                 public RequetesDeplacementQOR,
                 public RequetesEditeurQOR {
public:
    static void initialisation(ModuleNyx& module);
};
