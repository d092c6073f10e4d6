#pragma once
#include "client/_brlOdyssey/OptionsQOR.h"
#include "corvelle/services/ServiceScope.h"

class MoteurPerformance;
class PontHoteQOR;

// The game's own services, beside the shared library's.
struct GameServiceSet {
    MoteurPerformance* performance = nullptr;  // counts the main loop's frames
    OptionsQOR::Ecran* screen = nullptr;       // full screen as the window offers it
    PontHoteQOR* hostBridge = nullptr;         // the host's commands (presence, links)
};

// A services scope that fills the game's slots too: the options' screen and
// monitor, the host bridge, the renderer's size rule, the loading screen's
// ticker and the login's storage. The launcher reads its services from it
// and is closed before they go. Same rules as ServiceScope: one at a time,
// everything must outlive it, loop thread only.
class GameServiceScope : public ServiceScope {
public:
    explicit GameServiceScope(ServiceSet services, GameServiceSet game = {});
    ~GameServiceScope() override;

    // The live scope's monitor; null when it has none (or there is no game scope).
    static MoteurPerformance* performance();

private:
    static inline GameServiceScope* current_ = nullptr;
    GameServiceSet game_;
};
