// Every incoming message through the real dispatcher, base and game tables, and
// through the reassembly of the stream. The two handlers that reach outside the
// process (a server change connects, the start data queues a loading step) keep
// only their reading, and the clip cache is emptied after each input, so inputs
// stay independent of each other and of the network. Clips get empty pictures. Input: two code bytes, a flag byte, then
// the body; with flag bit 0 the body is sent deflated behind its 32-bit length,
// as compressed fields travel, so the fuzzer gets past zlib. With bit 1 the
// whole input is also fed, as received stream bytes, cut where byte 2 says.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/reseau/ProtoDemarrageQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/reseau/TamponReceptionNyx.h"
#include "platform/app/EventLoop.h"

namespace {

struct Module : ModuleNyx {
    using ModuleNyx::ModuleNyx;
};

struct SansImages : SourceTexturesClip {
    platform::gfx::Texture charger(const std::string&) override { return {}; }
};

Module& module() {
    static platform::EventLoop boucle;
    static auto m = [] {
        auto module = std::make_unique<Module>(ModuleNyx::Services{.boucle = boucle}, "brl-odyssey", "1.2.1",
                                               "127.0.0.1", 1);
        static SansImages images;
        SourceTexturesClip::defSource(&images);
        ProtoQOR::initialisation(*module);
        module->proto().ajouterPaquet(0x1C62, [](MsgNyx& msg) { msg.lChaine(); }, true);
        module->proto().ajouterPaquet(
            ProtoDemarrageQOR::C_INITIALISATION, [](MsgNyx& msg) { DonneesInitialisation::lire(msg); }, true);
        return module;
    }();
    return *m;
}

void flux(std::span<const std::uint8_t> octets, std::size_t coupe) {
    TamponReceptionNyx tampon(1u << 20);
    coupe = std::min(coupe, octets.size());
    try {
        tampon.ajouter(octets.first(coupe));
        while (auto m = tampon.suivant()) module().receptionDonnees({m->octets().begin(), m->octets().end()});
        tampon.ajouter(octets.subspan(coupe));
        while (auto m = tampon.suivant()) module().receptionDonnees({m->octets().begin(), m->octets().end()});
    } catch (const ErreurNyx&) {
    }
}

}  // namespace

// Every bad input logs a line; the logs would only slow the fuzzer down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::span<const std::uint8_t> corps(data + 3, size - 3);
    MsgNyx msg = MsgNyx::nv(static_cast<std::uint16_t>(data[0] << 8 | data[1]));
    if (data[2] & 1) msg.eTableauOctetsCompresse(corps);
    else msg.eOctets(corps);
    module().receptionDonnees({msg.octets().begin(), msg.octets().end()});
    if (data[2] & 2) flux({data, size}, data[2] >> 2);
    BRLOdyssey::vider();
    return 0;
}
