#pragma once
// Game windows on a headless toolkit page: windows attach to the page's root
// as to the interface layer, what they send goes through a real connection to
// a scripted peer, and messages come in through the real dispatcher.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BrindleFixture.h"
#include "EssaiClips.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/MsgNyx.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "support/ScriptedPeer.h"

class FenetreJeuFixture : public BrindleFixture {
protected:
    FenetreJeuFixture() {
        auto services = servicesPage();
        services.overlay.layer = &racine();
        remplacerPortee(std::move(services));
        ClipAnim::defBibliotheque("http://contenu/", "1");
        ProtoQOR::initialisation(module);
        module.connexion();
        EXPECT_TRUE(surveiller([&] { return module.estConnecte(); }));
        trame();  // the handshake
    }

    bool surveiller(const std::function<bool()>& condition, std::int64_t ms = 5000) {
        for (std::int64_t t = 0; t < ms; t += 10)
            if (boucle.runUntil(condition, 10)) return true;
        return condition();
    }
    ScriptedPeer::Frame trame() {
        std::optional<ScriptedPeer::Frame> f;
        surveiller([&] { return (f = pair.poll()).has_value(); });
        EXPECT_TRUE(f.has_value()) << "no frame from the client";
        return f.value_or(ScriptedPeer::Frame{});
    }
    // The payload of a frame: past the length and the sequence byte.
    static std::vector<std::uint8_t> contenu(const ScriptedPeer::Frame& f) {
        std::size_t i = 0;
        while (i < f.size() && (f[i] & 0x80)) ++i;
        return {f.begin() + std::ptrdiff_t(std::min(f.size(), i + 2)), f.end()};
    }
    // Every message sent since the last call, as bytes: a marker command
    // goes last and ends the list.
    std::vector<std::vector<std::uint8_t>> envois() {
        const auto marque = essai::octets(ProtoMNyx::commande("marque"));
        module.envoyer(ProtoMNyx::commande("marque"));
        std::vector<std::vector<std::uint8_t>> out;
        for (auto m = contenu(trame()); m != marque && !m.empty(); m = contenu(trame())) out.push_back(m);
        return out;
    }
    void clic(const std::shared_ptr<platform::ui::Node>& n) { envoyer(*n, platform::ui::EventType::Click); }
    // As if the server had sent it.
    void recevoir(const std::vector<std::uint8_t>& octets) { module.receptionDonnees(octets); }

    SourceTexturesEssai textures;
    ScriptedPeer pair;
    ModuleNyx module{{.boucle = boucle, .langueSysteme = ""}, "brl-odyssey", "1.2.1", pair.address(), 4001};
};
