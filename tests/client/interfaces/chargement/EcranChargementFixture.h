#pragma once
#include <cstdint>

#include "../../../corvelle/interface/brindle/BrindleFixture.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/app/FrameTicker.h"

// The loading screen on a headless page, with its time moved by hand: the
// clock the screen reads, and display frames of a chosen length.
class EcranChargementFixture : public BrindleFixture {
protected:
    EcranChargementFixture() {
        AnimMath::horloge = [this] { return temps; };
        auto services = servicesPage();
        services.ticker = &ticker;
        portee.reset();
        portee = std::make_unique<GameServiceScope>(std::move(services));
    }
    ~EcranChargementFixture() override {
        InterfaceChargementQOR::instance.reset();  // before the ticker it listens on
        InterfaceChargementQOR::afficherTransitionMonde = nullptr;
        portee.reset();
        AnimMath::horloge = nullptr;
    }

    void image(std::int64_t ms = 16) {
        temps += ms;
        ticker.tick(temps);
    }
    void images(int n, std::int64_t ms = 16) {
        for (int i = 0; i < n; ++i) image(ms);
    }

    static InterfaceChargementQOR& ecran() { return *InterfaceChargementQOR::instance; }
    static std::string texte() { return ecran().texte()->recupTexte(); }
    static std::string texteSecondaire() { return ecran().texteSecondaire()->recupTexte(); }

    std::int64_t temps = 50000;
    platform::FrameTicker ticker;
};
