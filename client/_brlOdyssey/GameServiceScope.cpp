#include "client/_brlOdyssey/GameServiceScope.h"

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "client/_brlOdyssey/TailleEcranQOR.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "client/interfaces/menus/InterfaceDecoQOR.h"
#include "client/interfaces/menus/InterfaceLiensExternesQOR.h"
#include "platform/gfx/gl/Renderer.h"

GameServiceScope::GameServiceScope(ServiceSet services, GameServiceSet game)
    : ServiceScope(services), game_(game) {
    current_ = this;
    OptionsQOR::defServices(game.performance, game.screen);
    PontHoteQOR::instance = game.hostBridge;
    if (auto* rendu = services.renderer)
        TailleEcranQOR::surChangementTaille = [rendu](int w, int h) { rendu->resize(w, h); };
    InterfaceChargementQOR::defTicker(services.ticker);
    InterfaceLoginQOR::defStockage(services.store, services.secrets);
}

// The game holds on to these services: it goes before they do.
GameServiceScope::~GameServiceScope() {
    BRLOdyssey::fermerJeu();
    // Screens made on first use hold toolkit elements and translated texts: they
    // go now, not among the statics they point into.
    InterfaceLoginQOR::liberer();
    InterfaceDecoQOR::instance.reset();
    InterfaceLiensExternesQOR::instance.reset();
    InterfaceLoginQOR::defStockage(nullptr, nullptr);
    InterfaceChargementQOR::defTicker(nullptr);
    TailleEcranQOR::surChangementTaille = nullptr;
    PontHoteQOR::instance = nullptr;
    OptionsQOR::defServices(nullptr, nullptr);
    current_ = nullptr;
}

MoteurPerformance* GameServiceScope::performance() { return current_ ? current_->game_.performance : nullptr; }
