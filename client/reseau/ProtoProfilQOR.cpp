/*
 * Passes profile messages to the player window, and supplies the identity test that handlers use
 * to keep only what concerns the local player.
 */
#include "client/reseau/ProtoProfilQOR.h"

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/interfaces/joueur/InterfaceJoueurQOR.h"
#include "corvelle/reseau/ModuleNyx.h"

namespace {

void interfaceJoueur(MsgNyx& msg) { InterfaceJoueurQOR::afficher(msg); }

// Other players' name plates take their title once the world shows them.
void changementTitre(MsgNyx& msg) {
    // Both fields are read before the test, so the message is consumed whatever mobile it names.
    const std::int32_t idMobile = msg.l32s();
    const int code = msg.l16();
    if (ProtoProfilQOR::estJoueurPrincipal(idMobile)) InterfaceJoueurQOR::changementTitre(code);
}

}  // namespace

bool ProtoProfilQOR::estJoueurPrincipal(std::int32_t idMobile) {
    // Without an instance no identifier matches.
    return BRLOdyssey::instance && BRLOdyssey::instance->id == idMobile;
}

void ProtoProfilQOR::enregistrer(ModuleNyx& module) {
    module.proto().ajouterPaquet(C_INTERFACE_JOUEUR, interfaceJoueur);
    module.proto().ajouterPaquet(C_CHANGEMENT_TITRE, changementTitre);
}
